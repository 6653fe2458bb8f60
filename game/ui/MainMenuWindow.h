#pragma once
// The main menu: the play button, the fighter and the doors to the other windows.
#include "game/ui/BaseMainSceneScreen.h"

namespace Kelvash::UI::MainScene {

class MainMenuWindow final : public MainSceneScreen::BaseMainSceneScreen {
 public:
  MainSceneScreen::MainSceneScreenType Type() const override { return MainSceneScreen::MainSceneScreenType::MainMenu; }
};

}  // namespace Kelvash::UI::MainScene
