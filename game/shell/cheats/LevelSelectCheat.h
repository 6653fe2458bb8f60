#pragma once
// A developer's drop-down of the level scenes: the chosen entry becomes the game
// manager's selected level number, which StartSelectedLevel plays ("---Random",
// the last entry, is no level number, so a random level from the bag is played).
#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

namespace Kelvash::Game {
class GameManager;
}

class LevelSelectCheat final : public engine::Component, public Kelvash::Core::IInjectable {
 public:
  static constexpr const char* RANDOM_OPTION = "---Random";

  void Inject(Kelvash::Core::ServiceScope& scope) override;
  void OnValueChanged(int index);

 protected:
  void Start() override;

 private:
  Kelvash::Game::GameManager* _gameManager = nullptr;
};
