#pragma once
// The level's outcome window: when the match ends it shows the heading (and the
// win decorations), then the panel, then opens the final window.
//   win:  decorations at once, panel after 2 s, final window 1.5 s later
//   loss: panel after 0.5 s, final window 1.5 s later      (seconds of game time)
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;
namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace Kelvash::Level {
class GameEndEvent;
}

namespace Kelvash::UI::Game {

class ResultFinalWindow;

class ResultWindow final : public engine::Component, public Core::IInjectable {
 public:
  static constexpr const char* WIN_TEXT = "Window.Result.Win";
  static constexpr const char* LOSE_TEXT = "Window.Result.Lose";
  static constexpr float WIN_PANEL_DELAY = 2.0f;
  static constexpr float LOSE_PANEL_DELAY = 0.5f;
  static constexpr float FINAL_WINDOW_DELAY = 1.5f;

  ~ResultWindow() override;

  engine::GameObject* ObjWindow = nullptr;
  std::vector<engine::GameObject*> WinObjs;
  engine::Text* HeaderText = nullptr;
  Game::ResultFinalWindow* ResultFinalWindow = nullptr;

  void Inject(Core::ServiceScope& scope) override;
  void OnGameEnd(const Level::GameEndEvent& data);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine WinRoutine();
  engine::Routine LoseRoutine();
  void Unsubscribe();

  EventManager* _eventManager = nullptr;
};

}  // namespace Kelvash::UI::Game
