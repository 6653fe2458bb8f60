#pragma once
// What a bot takes from the level it stands in: the level's navigation and the
// units of the breakable boxes standing in its scene.
#include <vector>

namespace engine {
class Engine;
class NavMesh;
class Scene;
}  // namespace engine

namespace Kelvash::Character {
class CharacterUnit;
}

namespace Kelvash::Character::Bot {

/// The navigation of the level running on `engine` (the bot's own), or null when there is none.
engine::NavMesh* LevelNavMesh(const engine::Engine* engine);
/// Appends the unit of every box that is active in `scene` right now.
void CollectActiveBoxUnits(const engine::Scene* scene, std::vector<CharacterUnit*>& out);

}  // namespace Kelvash::Character::Bot
