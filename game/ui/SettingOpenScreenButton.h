#pragma once
// The settings button: opens its window and hides itself while that window is open.
#include "game/ui/BaseOpenScreenButton.h"

namespace Kelvash::MainSceneScreen {
class OpenScreenMainSceneEvent;
}

namespace Kelvash::Buttons {

class SettingOpenScreenButton final : public BaseOpenScreenButton {
 public:
  ~SettingOpenScreenButton() override;
  void Inject(Core::ServiceScope& scope) override;
  void OnOpenScreen(const MainSceneScreen::OpenScreenMainSceneEvent& data);

 protected:
  void OnDestroy() override;

 private:
  bool _subscribed = false;
};

}  // namespace Kelvash::Buttons
