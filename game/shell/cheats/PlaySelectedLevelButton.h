#pragma once
// The cheat panel's play button: plays the level chosen in the level drop-down.
// Counts once, as the play button does.
#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

namespace Kelvash::Game {
class GameManager;
}

namespace Kelvash::Cheats {

class PlaySelectedLevelButton final : public engine::Component, public Core::IInjectable {
 public:
  void Inject(Core::ServiceScope& scope) override;
  void OnButton();

 protected:
  void Awake() override;

 private:
  Kelvash::Game::GameManager* _gameManager = nullptr;
  bool _pressed = false;
};

}  // namespace Kelvash::Cheats
