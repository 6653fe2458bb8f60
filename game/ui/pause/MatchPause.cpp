/*
 * Runs the pause panel of a match and holds game time while it is up. Keys, buttons and focus loss
 * lead to Pause and Resume, which add and remove this object as a time-scale modifier and swap the
 * panel with the on-screen pause button. The flags for a decided match and for leaving to the
 * menus block any new pause. Release undoes the pause and the subscriptions at the end.
 */
#include "game/ui/pause/MatchPause.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/time_management/TimeManager.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/progression/setting/SettingManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LocalizationWrapper.h"

namespace Kelvash::UI::Pause {

using Torvane::TimeManagement::TimeManager;

namespace {
// Builds the term of the key, a colon and the term of "On" or "Off", all in the current language.
std::string SwitchText(const char* key, bool on) {
  return LocalizationWrapper::GetLoc(key) + ": " + LocalizationWrapper::GetLoc(on ? "On" : "Off");
}
}  // namespace

void MatchPause::Awake() {
  ReceiveEngineUpdates(engine::EngineUpdates::Frame);
  engine::Screen::FocusChanged().Add<&MatchPause::OnFocusChanged>(this);
  _listeningFocus = true;
  // The widgets are optional: a layout may leave any of them unset, and that control is skipped.
  if (PauseButton) PauseButton->OnClick().AddListener<&MatchPause::OnPauseButton>(this);
  if (ResumeButton) ResumeButton->OnClick().AddListener<&MatchPause::OnResumeButton>(this);
  if (SettingsButton) SettingsButton->OnClick().AddListener<&MatchPause::OnSettingsButton>(this);
  if (MainMenuButton) MainMenuButton->OnClick().AddListener<&MatchPause::OnMainMenuButton>(this);
  if (SoundButton) SoundButton->OnClick().AddListener<&MatchPause::OnSoundButton>(this);
  if (MusicButton) MusicButton->OnClick().AddListener<&MatchPause::OnMusicButton>(this);
  if (Panel) Panel->SetActive(false);
}

void MatchPause::Inject(Core::ServiceScope& scope) {
  // Guards against a double subscription when services are handed out again; the other two
  // services are simply looked up anew.
  if (!_eventManager) {
    _eventManager = scope.TryResolve<EventManager>();
    if (_eventManager) _eventManager->Subscribe<Level::GameEndEvent, &MatchPause::OnGameEnd>(this);
  }
  _gameManager = scope.TryResolve<Kelvash::Game::GameManager>();
  _settings = scope.TryResolve<Setting::SettingManager>();
}

void MatchPause::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetGamepadButtonDown(engine::GamepadButton::Start)) {
    if (_paused)
      Resume();
    else
      Pause();
  }
}

void MatchPause::OnFocusChanged(bool focused) {
  // Regaining focus does not resume; the player has to do that.
  if (!focused) Pause();
}

void MatchPause::Pause() {
  // The check on _paused also keeps the modifier from being added twice, so one Resume is enough
  // to take it off.
  if (_paused || _matchOver || _leaving) return;
  _paused = true;
  TimeManager::AddTimeScaleModifier(this);
  // Each pause starts with the switches folded away and their texts brought up to date.
  if (SettingsRow) SettingsRow->SetActive(false);
  RefreshSwitches();
  if (Panel) Panel->SetActive(true);
  if (PauseButton) PauseButton->GetGameObject().SetActive(false);
}

void MatchPause::Resume() {
  if (!_paused) return;
  _paused = false;
  TimeManager::RemoveTimeScaleModifier(this);
  if (Panel) Panel->SetActive(false);
  // OnGameEnd sets _matchOver before it resumes, so the pause button does not come back after the
  // match is decided.
  if (PauseButton) PauseButton->GetGameObject().SetActive(!_matchOver);
}

void MatchPause::OnSettingsButton() {
  if (SettingsRow) SettingsRow->SetActive(!SettingsRow->ActiveSelf());
  RefreshSwitches();
}

void MatchPause::OnMainMenuButton() {
  if (_leaving) return;
  // Set before resuming, so that losing focus during the scene switch cannot stop time again; it
  // also makes a second press do nothing.
  _leaving = true;
  // Time runs again so that the switch (and the level's own shutdown) can proceed.
  Resume();
  if (_gameManager) _gameManager->MainMenu();
}

void MatchPause::OnSoundButton() {
  if (_settings) _settings->SetIsSoundOn(!_settings->IsSoundOn());
  RefreshSwitches();
}

void MatchPause::OnMusicButton() {
  if (_settings) _settings->SetIsMusicOn(!_settings->IsMusicOn());
  RefreshSwitches();
}

void MatchPause::RefreshSwitches() {
  if (!_settings) return;
  if (SoundText) SoundText->SetText(SwitchText("Window.Pause.Sound", _settings->IsSoundOn()));
  if (MusicText) MusicText->SetText(SwitchText("Window.Pause.Music", _settings->IsMusicOn()));
}

void MatchPause::OnGameEnd() {
  _matchOver = true;
  Resume();
  // Needed besides Resume, which returns early and leaves the button alone when no pause was in
  // force.
  if (PauseButton) PauseButton->GetGameObject().SetActive(false);
}

// Resume comes first so that the time scheduler does not keep a modifier that is about to be
// destroyed, which would hold time at 0. Called from OnDestroy and again from the destructor; the
// cleared flags and pointer make the second call do nothing.
void MatchPause::Release() {
  Resume();
  if (_listeningFocus) engine::Screen::FocusChanged().Remove<&MatchPause::OnFocusChanged>(this);
  _listeningFocus = false;
  if (_eventManager) _eventManager->Unsubscribe<Level::GameEndEvent, &MatchPause::OnGameEnd>(this);
  _eventManager = nullptr;
}

void MatchPause::OnDestroy() { Release(); }

MatchPause::~MatchPause() { Release(); }

}  // namespace Kelvash::UI::Pause
