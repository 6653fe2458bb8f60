#pragma once
// The load the frame benches share: the sandbox's fighters joined by more on rings
// round the middle until `count` stand, every one kept alive (full health far above
// any hit) and put back on the arena when it falls, walking circles (half each
// way, so they meet) and punching every 24 frames.
#include <memory>
#include <vector>

#include "bench/support/HeadlessModules.h"

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine
namespace Kelvash::Core {
class ProjectContext;
}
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
/// frames so that they stand; returns `count` fighters of the scene (any the sandbox
/// brings beyond `count` are switched off).
std::vector<Brawler> SetUpBrawl(engine::Engine& engine, engine::AssetDatabase& assets, int count);
/// Steers and punches; call once per frame before the frame runs.
void DriveBrawl(std::vector<Brawler>& brawlers, int frame);
/// Fighters standing on the arena now.
int OnArena(const std::vector<Brawler>& brawlers);

/// The brawl on the sandbox run by the executable's own modules without drawing or
/// the game's composition (no sound, no menus): what the frame benches and the
/// steady-frame test drive.
class SandboxBrawl {
 public:
  static constexpr float kDt = 0.02f;

  /// `groundProbe` false leaves the sandbox's scene services (the batched ground
  /// probe) out, to show what they cost.
  SandboxBrawl(const char* contentDir, int fighters, bool groundProbe = true);
  ~SandboxBrawl();
  SandboxBrawl(const SandboxBrawl&) = delete;
  SandboxBrawl& operator=(const SandboxBrawl&) = delete;

  engine::Engine& Engine() { return *_host.engine; }
  std::vector<Brawler>& Brawlers() { return _brawlers; }
  int FrameCount() const { return _frame; }

  /// Steers and punches, then runs one frame of kDt.
  void Frame();

 private:
  HeadlessModules _host;
  std::unique_ptr<Kelvash::Core::ProjectContext> _project;
  std::vector<Brawler> _brawlers;
  int _frame = 0;
};

}  // namespace bench
