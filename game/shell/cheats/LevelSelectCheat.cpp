/*
 * Fills a dropdown with the level names and passes the chosen index to the game manager. Inject
 * must run before Start, which otherwise logs an error and adds nothing.
 */
#include "game/shell/cheats/LevelSelectCheat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "game/core/di/ServiceScope.h"
#include "game/shell/GameManager.h"

void LevelSelectCheat::Inject(Kelvash::Core::ServiceScope& scope) {
  _gameManager = scope.TryResolve<Kelvash::Game::GameManager>();
}

void LevelSelectCheat::Start() {
  engine::Dropdown* dropdown = GetComponent<engine::Dropdown>();
  if (!dropdown || !_gameManager) {
    engine::Log::Error("The level cheat needs a Dropdown and the game manager", this);
    return;
  }
  // Old options are cleared so that an index equals a level number: with three levels, 0 to 2 are
  // levels and 3 is the random entry.
  dropdown->ClearOptions();
  dropdown->AddOptions(_gameManager->LevelNames());
  dropdown->AddOption(RANDOM_OPTION);
  dropdown->OnValueChanged().AddListener<&LevelSelectCheat::OnValueChanged>(this);
  // Through 1 to 0 so that the listener hears 0 and level 0 is selected.
  dropdown->SetValue(1);
  dropdown->SetValue(0);
}

void LevelSelectCheat::OnValueChanged(int index) {
  if (_gameManager) _gameManager->SelectLevel(index);
}
