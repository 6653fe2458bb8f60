/*
 * Resolves the game manager on injection and starts a random level through it on the first press.
 */
#include "game/ui/PlayButton.h"

#include "engine/core/Log.h"
#include "game/core/di/ServiceScope.h"
#include "game/shell/GameManager.h"

namespace Kelvash::Buttons {

void PlayButton::Inject(Core::ServiceScope& scope) {
  BaseButton::Inject(scope);
  _gameManager = scope.TryResolve<Game::GameManager>();
}

void PlayButton::OnButton() {
  BaseButton::OnButton();
  if (_pressed) return;
  if (!_gameManager) {
    engine::Log::Error("The play button has no game manager", this);
    return;
  }
  // Set only after the manager check, so a failed press does not use the button up.
  _pressed = true;
  _gameManager->StartRandomLevel();
}

}  // namespace Kelvash::Buttons
