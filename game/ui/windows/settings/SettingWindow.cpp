/*
 * Connects the settings widgets to the settings service. A click flips a setting in the service,
 * and the label is then read back from there, so no copy of the switch is kept here. Awake wires
 * the widgets, OnEnable and OnDisable hold the localization subscription, and Open refreshes the
 * labels and the language list. Services and widgets may be null, and each use is guarded.
 */
#include "game/ui/windows/settings/SettingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/LocalizationUpdateEvent.h"
#include "game/progression/setting/SettingManager.h"
#include "game/shell/LocalizationWrapper.h"

namespace Kelvash::UI {

void SettingWindow::OnInject(Core::ServiceScope& scope) {
  _settingManager = scope.TryResolve<Setting::SettingManager>();
  _eventManager = scope.TryResolve<EventManager>();
}

void SettingWindow::Awake() {
  // Old listeners are cleared first, so wiring twice cannot make one click flip the setting back.
  // This also drops listeners added elsewhere.
  if (MusicButton) {
    MusicButton->OnClick().RemoveAllListeners();
    MusicButton->OnClick().AddListener<&SettingWindow::OnMusicButton>(this);
  }
  if (SoundButton) {
    SoundButton->OnClick().RemoveAllListeners();
    SoundButton->OnClick().AddListener<&SettingWindow::OnSoundButton>(this);
  }
  if (LanguageDropdown) {
    LanguageDropdown->OnValueChanged().RemoveAllListeners();
    LanguageDropdown->OnValueChanged().AddListener<&SettingWindow::OnChangeLanguage>(this);
  }
}

void SettingWindow::OnEnable() {
  // The flag keeps a repeated enable from subscribing a second time.
  if (_eventManager && !_subscribed) {
    _eventManager->Subscribe<LocalizationUpdateEvent, &SettingWindow::OnLocalizationUpdateEvent>(this);
    _subscribed = true;
  }
}

void SettingWindow::OnDisable() { Unsubscribe(); }
void SettingWindow::OnDestroy() { Unsubscribe(); }

// Reached from both OnDisable and OnDestroy; after the first successful call the flag is false and
// later calls return at once.
void SettingWindow::Unsubscribe() {
  if (!_subscribed || !_eventManager) return;
  _eventManager->Unsubscribe<LocalizationUpdateEvent, &SettingWindow::OnLocalizationUpdateEvent>(this);
  _subscribed = false;
}

void SettingWindow::Open() {
  BaseMainSceneScreen::Open();
  SettingMusicText();
  SettingSoundText();
  SettingLanguage();
}

void SettingWindow::OnLocalizationUpdateEvent() {
  SettingMusicText();
  SettingSoundText();
}

void SettingWindow::SettingMusicText() {
  // Without a settings service the label reads as off.
  bool on = _settingManager && _settingManager->IsMusicOn();
  if (MusicText) MusicText->SetText(LocalizationWrapper::GetLoc(on ? ON_LOC : OFF_LOC));
}

void SettingWindow::SettingSoundText() {
  bool on = _settingManager && _settingManager->IsSoundOn();
  if (SoundText) SoundText->SetText(LocalizationWrapper::GetLoc(on ? ON_LOC : OFF_LOC));
}

void SettingWindow::OnMusicButton() {
  if (_settingManager) _settingManager->SetIsMusicOn(!_settingManager->IsMusicOn());
  SettingMusicText();
}

void SettingWindow::OnSoundButton() {
  if (_settingManager) _settingManager->SetIsSoundOn(!_settingManager->IsSoundOn());
  SettingSoundText();
}

void SettingWindow::SettingLanguage() {
  if (!LanguageDropdown) return;
  // Open runs this each time, so the old options must go or the list would grow.
  LanguageDropdown->ClearOptions();
  _langs = LocalizationWrapper::GetLanguageCodes();
  std::string current = _settingManager ? _settingManager->LanguageCode() : std::string();
  for (size_t i = 0; i < _langs.size(); ++i) {
    // Option i always stands for _langs[i]. With codes en, de, fr and de current, the second
    // option is added and then selected with SetValue(1). An unknown current code selects nothing
    // here.
    LanguageDropdown->AddOption(LocalizationWrapper::GetLanguageFromCode(_langs[i]));
    if (_langs[i] == current) LanguageDropdown->SetValue(static_cast<int>(i));
  }
}

void SettingWindow::OnChangeLanguage(int index) {
  // The index must fall inside _langs: with three codes, -1 and 3 are both ignored.
  if (!_settingManager || index < 0 || index >= static_cast<int>(_langs.size())) return;
  _settingManager->SetLanguageCode(_langs[static_cast<size_t>(index)]);
}

}  // namespace Kelvash::UI
