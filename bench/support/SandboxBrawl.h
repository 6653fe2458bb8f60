#pragma once
// The load the frame benches share: the sandbox's fighters joined by more on rings
// round the middle until `count` stand, every one kept alive (full health far above
// any hit) and put back on the arena when it falls, walking circles (half each
// way, so they meet) and punching every 24 frames.
#include <vector>

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine
namespace Kelvash::Character {
class CharacterUnit;
namespace Ability {
class BaseInput;
}
}  // namespace Kelvash::Character

namespace bench {

struct Brawler {
  Kelvash::Character::CharacterUnit* unit;
  Kelvash::Character::Ability::BaseInput* input;
  float radius;  // of the circle it walks
  float turn;    // +1 anticlockwise, -1 clockwise
  int phase;     // frame offset of its punches
};

/// Fills the active scene (the sandbox, loaded) up to `count` fighters and steps two
/// frames so that they stand; returns every fighter of the scene.
std::vector<Brawler> SetUpBrawl(engine::Engine& engine, engine::AssetDatabase& assets, int count);
/// Steers and punches; call once per frame before the frame runs.
void DriveBrawl(std::vector<Brawler>& brawlers, int frame);

}  // namespace bench
