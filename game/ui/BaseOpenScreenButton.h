#pragma once
// Asks the screens manager for a window by type; a back button is one with Previous.
#include "game/ui/BaseButton.h"
#include "game/ui/MainSceneScreenType.h"

namespace Kelvash::Buttons {

class BaseOpenScreenButton : public BaseButton {
 public:
  MainSceneScreen::MainSceneScreenType OpenTypeScreen = MainSceneScreen::MainSceneScreenType::None;

  void OnButton() override;
};

}  // namespace Kelvash::Buttons
