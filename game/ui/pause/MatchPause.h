#pragma once
// Pauses a match: Escape, the gamepad's Start or the window losing focus stop game
// time (a time-scale factor of 0 on the scheduler), so physics is not stepped and
// routines and tweens on scaled time wait, while input, widgets and drawing go on.
// The panel offers resume, the sound and music switches, and the way back to the
// menus. Once the match is decided there is nothing to pause (the result windows
// run on game time) and a pause in force is lifted.
//
// Sits on the always-active root of the level's pause UI; Panel is its hidden child.
#include "engine/core/Component.h"
#include "framework/time_management/ITimeScaleModifier.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Kelvash::Game {
class GameManager;
}
namespace Kelvash::Setting {
class SettingManager;
}

namespace Kelvash::UI::Pause {

class MatchPause final : public engine::Component,
                         public Core::IInjectable,
                         public Torvane::TimeManagement::ITimeScaleModifier {
 public:
  ~MatchPause() override;

  engine::GameObject* Panel = nullptr;
  /// The on-screen pause button (touch screens have no Escape key).
  engine::Button* PauseButton = nullptr;
  engine::Button* ResumeButton = nullptr;
  engine::Button* SettingsButton = nullptr;
  engine::Button* MainMenuButton = nullptr;
  /// The sound and music switches, shown by the settings button.
  engine::GameObject* SettingsRow = nullptr;
  engine::Button* SoundButton = nullptr;
  engine::Text* SoundText = nullptr;
  engine::Button* MusicButton = nullptr;
  engine::Text* MusicText = nullptr;

  void Inject(Core::ServiceScope& scope) override;

  /// Ignored once the match is decided or while already paused.
  void Pause();
  void Resume();
  bool IsPaused() const { return _paused; }
  bool CanPause() const { return !_matchOver; }

  float TimeScale() const override { return 0.0f; }

  void OnPauseButton() { Pause(); }
  void OnResumeButton() { Resume(); }
  void OnSettingsButton();
  void OnMainMenuButton();
  void OnSoundButton();
  void OnMusicButton();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGameEnd();
  void OnFocusChanged(bool focused);
  void RefreshSwitches();
  void Release();

  EventManager* _eventManager = nullptr;
  Kelvash::Game::GameManager* _gameManager = nullptr;
  Setting::SettingManager* _settings = nullptr;
  bool _paused = false;
  bool _matchOver = false;
  bool _leaving = false;
  bool _listeningFocus = false;
};

}  // namespace Kelvash::UI::Pause
