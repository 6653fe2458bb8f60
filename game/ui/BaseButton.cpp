/*
 * Takes over the click of the Button on the same object and routes each press through Click to the
 * virtual OnButton.
 */
#include "game/ui/BaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/IClickSoundPlayer.h"
#include "game/core/di/ServiceScope.h"

namespace Kelvash::Buttons {

void BaseButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (!_button) {
    engine::Log::Error("A button component needs a Button on its object", this);
    return;
  }
  _button->OnClick().RemoveAllListeners();
  _button->OnClick().AddListener<&BaseButton::Click>(this);
}

void BaseButton::Click() {
  if (_clickSounds) _clickSounds->PlayClickSound(StringClickSound);
  OnButton();
}

void BaseButton::Inject(Core::ServiceScope& scope) {
  // Either service may be null afterwards, so Click checks for a sound player and subclasses must
  // check _eventManager before using it.
  _eventManager = scope.TryResolve<EventManager>();
  _clickSounds = scope.TryResolve<Core::IClickSoundPlayer>();
}

}  // namespace Kelvash::Buttons
