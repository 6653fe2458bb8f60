/*
 * Listens for opened windows and hides the button's object while the window it leads to is open.
 */
#include "game/ui/SettingOpenScreenButton.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/ui/BaseMainSceneScreen.h"

namespace Kelvash::Buttons {

void SettingOpenScreenButton::Inject(Core::ServiceScope& scope) {
  BaseOpenScreenButton::Inject(scope);
  // Subscribed here and not on enabling, so the hidden button still hears the next opening and
  // shows itself again.
  if (_eventManager && !_subscribed) {
    _eventManager->Subscribe<MainSceneScreen::OpenScreenMainSceneEvent, &SettingOpenScreenButton::OnOpenScreen>(this);
    _subscribed = true;
  }
}

void SettingOpenScreenButton::OnOpenScreen(const MainSceneScreen::OpenScreenMainSceneEvent& data) {
  const bool ownWindow = data.Screen && data.Screen->Type() == OpenTypeScreen;
  GetGameObject().SetActive(!ownWindow);
}

// Runs from the destructor as well; clearing the flag makes the second call do nothing.
void SettingOpenScreenButton::OnDestroy() {
  if (_subscribed && _eventManager)
    _eventManager->Unsubscribe<MainSceneScreen::OpenScreenMainSceneEvent, &SettingOpenScreenButton::OnOpenScreen>(this);
  _subscribed = false;
}

SettingOpenScreenButton::~SettingOpenScreenButton() { OnDestroy(); }

}  // namespace Kelvash::Buttons
