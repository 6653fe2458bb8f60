#include "game/character/bot/BotLevelLinks.h"

#include "engine/navigation/NavigationSystem.h"

namespace Kelvash::Character::Bot {

engine::NavMesh* LevelNavMesh() {
  engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
  return navigation ? &navigation->Mesh() : nullptr;
}

// Boxes join the targets once the arena's breakable boxes exist in the game.
void CollectActiveBoxUnits(const engine::Scene*, std::vector<CharacterUnit*>&) {}

}  // namespace Kelvash::Character::Bot
