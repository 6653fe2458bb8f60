#pragma once
// Registers the developer controls with the scene loader:
//
//   { "type": "CheatsOnly" }                 (the object exists only with --cheats)
//   { "type": "LevelSelectCheat" }           (next to a Dropdown)
//   { "type": "PlaySelectedLevelButton" }    (next to a Button)
//   { "type": "CheatChangeCamera", "AngleX": "path", "Distance": "path", "FixZ": "path",
//     "AngleArea": "path", "DistanceArea": "path", "FixZArea": "path" }
//                                            (Texts; EventTriggers whose drags tune the camera rig)
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Cheats {

void RegisterCheatComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Cheats
