#pragma once
// Starts the next level from the game manager's bag. Only the first press counts:
// two presses in consecutive frames would otherwise queue two level loads. The
// menu scene is loaded afresh each time, so the next visit has a new button.
#include "game/ui/BaseButton.h"

namespace Kelvash::Game {
class GameManager;
}

namespace Kelvash::Buttons {

class PlayButton final : public BaseButton {
 public:
  void OnButton() override;
  void Inject(Core::ServiceScope& scope) override;
  bool Pressed() const { return _pressed; }

 private:
  Game::GameManager* _gameManager = nullptr;
  bool _pressed = false;
};

}  // namespace Kelvash::Buttons
