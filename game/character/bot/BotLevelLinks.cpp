/*
 * Looks up the navigation mesh and active box units that BotMoveAbility uses for paths and
 * targets.
 */
#include "game/character/bot/BotLevelLinks.h"

#include "engine/core/SceneQueries.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/level/obstacle/Box.h"

namespace Kelvash::Character::Bot {

engine::NavMesh* LevelNavMesh(const engine::Engine* engine) {
  engine::NavigationSystem* navigation = engine::NavigationSystem::Of(engine);
  return navigation ? &navigation->Mesh() : nullptr;
}

void CollectActiveBoxUnits(const engine::Scene* scene, std::vector<CharacterUnit*>& out) {
  if (!scene) return;
  // Boxes without a unit are skipped, and entries already in the list are kept.
  for (Kelvash::Level::Box* box : engine::FindActiveComponentsInScene<Kelvash::Level::Box>(*scene))
    if (CharacterUnit* unit = box->Unit()) out.push_back(unit);
}

}  // namespace Kelvash::Character::Bot
