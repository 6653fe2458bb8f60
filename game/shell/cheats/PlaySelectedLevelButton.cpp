/*
 * Binds the Button's click to a single start of the chosen level; _pressed latches on the first
 * accepted press and nothing here clears it.
 */
#include "game/shell/cheats/PlaySelectedLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/di/ServiceScope.h"
#include "game/shell/GameManager.h"

namespace Kelvash::Cheats {

void PlaySelectedLevelButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>()) {
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener<&PlaySelectedLevelButton::OnButton>(this);
  }
}

void PlaySelectedLevelButton::Inject(Core::ServiceScope& scope) {
  _gameManager = scope.TryResolve<Kelvash::Game::GameManager>();
}

void PlaySelectedLevelButton::OnButton() {
  // A press while the manager is null returns before the latch is set, so it does not use up the
  // one start.
  if (_pressed || !_gameManager) return;
  _pressed = true;
  _gameManager->StartSelectedLevel();
}

}  // namespace Kelvash::Cheats
