#pragma once
// Registers the developer controls with the scene loader:
//
//   { "type": "CheatsOnly" }                 (the object exists only with --cheats)
//   { "type": "LevelSelectCheat" }           (next to a Dropdown)
//   { "type": "PlaySelectedLevelButton" }    (next to a Button)
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Cheats {

void RegisterCheatComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Cheats
