/*
 * Ties the content names of the result windows and the pause panel to their C++ members. For each
 * component type it builds a list of key and member pointer pairs and hands it to the registry
 * under the type's content name, which is how a scene entry finds its class. No component is
 * created here. The keys, not the member names, are the contract with the scene files.
 */
#include "game/ui/result/ResultComponents.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/pause/MatchPause.h"
#include "game/ui/result/CharGloveMenu.h"
#include "game/ui/result/ResultFinalWindow.h"
#include "game/ui/result/ResultWindow.h"
#include "game/ui/result/RewardPanel.h"

namespace Kelvash::UI::Game {

using engine::ComponentFields;
using Pause::MatchPause;

// Has to run before a scene that names these types is loaded. The registry is only borrowed for
// the length of the call.
void RegisterResultComponents(engine::ComponentRegistry& registry) {
  // The key resultFinalWindow joins this component to the one its routines open last, so the link
  // is made by the scene and not in code. A member can be renamed without touching scenes as long
  // as its string stays the same.
  registry.Register<ResultWindow>("ResultWindow", ComponentFields<ResultWindow>()
                                                      .Field("objWindow", &ResultWindow::ObjWindow)
                                                      .Field("winObjs", &ResultWindow::WinObjs)
                                                      .Field("headerText", &ResultWindow::HeaderText)
                                                      .Field("resultFinalWindow", &ResultWindow::ResultFinalWindow));
  // ResultFinalWindow tests each of these pointers before use, so a null one drops only its own
  // part of the display. The two buttons are the exception: WireButtons attaches no handler to
  // either unless both are set.
  registry.Register<ResultFinalWindow>("ResultFinalWindow",
                                       ComponentFields<ResultFinalWindow>()
                                           .Field("startLevelButton", &ResultFinalWindow::StartLevelButton)
                                           .Field("mainMenuButton", &ResultFinalWindow::MainMenuButton)
                                           .Field("eliminationsObj", &ResultFinalWindow::EliminationsObj)
                                           .Field("eliminationsText", &ResultFinalWindow::EliminationsText)
                                           .Field("placementObj", &ResultFinalWindow::PlacementObj)
                                           .Field("placementText", &ResultFinalWindow::PlacementText)
                                           .Field("starWeaponObj", &ResultFinalWindow::StarWeaponObj)
                                           .Field("starWeaponText", &ResultFinalWindow::StarWeaponText)
                                           .Field("softPanel", &ResultFinalWindow::SoftPanel)
                                           .Field("charGloveMenu", &ResultFinalWindow::CharGloveMenu)
                                           .Field("softCountText", &ResultFinalWindow::SoftCountText));
  // The final window also scales and recolours countText directly, up to twice its normal size, so
  // the layout needs room for that.
  registry.Register<RewardPanel>("RewardPanel", ComponentFields<RewardPanel>()
                                                    .Field("icon", &RewardPanel::Icon)
                                                    .Field("countText", &RewardPanel::CountText));
  registry.Register<CharGloveMenu>("CharGloveMenu", ComponentFields<CharGloveMenu>().Field("gloves", &CharGloveMenu::Gloves));
  // This type comes from the Pause namespace. It binds pauseButton as well as the keys in the
  // header's example.
  registry.Register<MatchPause>("MatchPause", ComponentFields<MatchPause>()
                                                  .Field("panel", &MatchPause::Panel)
                                                  .Field("pauseButton", &MatchPause::PauseButton)
                                                  .Field("resumeButton", &MatchPause::ResumeButton)
                                                  .Field("settingsButton", &MatchPause::SettingsButton)
                                                  .Field("mainMenuButton", &MatchPause::MainMenuButton)
                                                  .Field("settingsRow", &MatchPause::SettingsRow)
                                                  .Field("soundButton", &MatchPause::SoundButton)
                                                  .Field("soundText", &MatchPause::SoundText)
                                                  .Field("musicButton", &MatchPause::MusicButton)
                                                  .Field("musicText", &MatchPause::MusicText));
}

}  // namespace Kelvash::UI::Game
