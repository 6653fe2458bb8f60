#include "game/ui/result/ResultComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/pause/MatchPause.h"
#include "game/ui/result/CharGloveMenu.h"
#include "game/ui/result/ResultFinalWindow.h"
#include "game/ui/result/ResultWindow.h"
#include "game/ui/result/RewardPanel.h"

namespace Kelvash::UI::Game {

void RegisterResultComponents(engine::ComponentRegistry& registry) {
  registry.Register<ResultWindow>("ResultWindow", [](ResultWindow& w, const engine::FieldReader& f) {
    f.ReadRef("objWindow", w.ObjWindow);
    f.ReadRefs("winObjs", w.WinObjs);
    f.ReadRef("headerText", w.HeaderText);
    f.ReadRef("resultFinalWindow", w.ResultFinalWindow);
  });
  registry.Register<ResultFinalWindow>("ResultFinalWindow", [](ResultFinalWindow& w, const engine::FieldReader& f) {
    f.ReadRef("startLevelButton", w.StartLevelButton);
    f.ReadRef("mainMenuButton", w.MainMenuButton);
    f.ReadRef("eliminationsObj", w.EliminationsObj);
    f.ReadRef("eliminationsText", w.EliminationsText);
    f.ReadRef("placementObj", w.PlacementObj);
    f.ReadRef("placementText", w.PlacementText);
    f.ReadRef("starWeaponObj", w.StarWeaponObj);
    f.ReadRef("starWeaponText", w.StarWeaponText);
    f.ReadRef("softPanel", w.SoftPanel);
    f.ReadRef("charGloveMenu", w.CharGloveMenu);
    f.ReadRef("softCountText", w.SoftCountText);
  });
  registry.Register<RewardPanel>("RewardPanel", [](RewardPanel& p, const engine::FieldReader& f) {
    f.ReadRef("icon", p.Icon);
    f.ReadRef("countText", p.CountText);
  });
  registry.Register<CharGloveMenu>("CharGloveMenu",
                                   [](CharGloveMenu& m, const engine::FieldReader& f) { f.ReadRefs("gloves", m.Gloves); });
  registry.Register<Pause::MatchPause>("MatchPause", [](Pause::MatchPause& p, const engine::FieldReader& f) {
    f.ReadRef("panel", p.Panel);
    f.ReadRef("pauseButton", p.PauseButton);
    f.ReadRef("resumeButton", p.ResumeButton);
    f.ReadRef("settingsButton", p.SettingsButton);
    f.ReadRef("mainMenuButton", p.MainMenuButton);
    f.ReadRef("settingsRow", p.SettingsRow);
    f.ReadRef("soundButton", p.SoundButton);
    f.ReadRef("soundText", p.SoundText);
    f.ReadRef("musicButton", p.MusicButton);
    f.ReadRef("musicText", p.MusicText);
  });
}

}  // namespace Kelvash::UI::Game
