/*
 * Each press sends a change event carrying OpenTypeScreen; without an event manager nothing is
 * sent.
 */
#include "game/ui/BaseOpenScreenButton.h"

#include "game/core/EventManager.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"

namespace Kelvash::Buttons {

void BaseOpenScreenButton::OnButton() {
  BaseButton::OnButton();
  if (_eventManager) _eventManager->Send(MainSceneScreen::ChangeMainSceneScreenEvent(OpenTypeScreen));
}

}  // namespace Kelvash::Buttons
