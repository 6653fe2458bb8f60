#pragma once
// Registers the level's result windows and pause panel with the scene loader:
//
//   { "type": "ResultWindow", "objWindow": "Panel", "winObjs": ["Confetti"], "headerText": "Panel/Header",
//     "resultFinalWindow": "Final" }
//   { "type": "ResultFinalWindow", "startLevelButton": "...", "mainMenuButton": "...",
//     "eliminationsObj": "...", "eliminationsText": "...", "placementObj": "...", "placementText": "...",
//     "starWeaponObj": "...", "starWeaponText": "...", "softPanel": "...", "charGloveMenu": "...",
//     "softCountText": "..." }
//   { "type": "RewardPanel", "icon": "Icon", "countText": "Count" }
//   { "type": "CharGloveMenu", "gloves": ["Glove01", ...] }
//   { "type": "MatchPause", "panel": "...", "resumeButton": "...", "settingsButton": "...",
//     "mainMenuButton": "...", "settingsRow": "...", "soundButton": "...", "soundText": "...",
//     "musicButton": "...", "musicText": "..." }
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::UI::Game {

void RegisterResultComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::UI::Game
