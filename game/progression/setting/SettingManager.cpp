/*
 * Keeps the player's sound, music and language choices in the save record and passes changes on to
 * the rest of the game. Initialize has to run first: it fetches the record that the getters and
 * setters share, and until then the setters do nothing. Each setter edits that record in place and
 * then asks the save manager to write it.
 */
#include "game/progression/setting/SettingManager.h"

#include "game/core/EventManager.h"
#include "game/core/events/ChangeMusicEvent.h"
#include "game/progression/save/SaveManager.h"
#include "game/shell/LocalizationWrapper.h"

namespace Kelvash::Setting {

SettingManager::SettingManager(Save::SaveManager& saveManager, EventManager& eventManager)
    : _saveManager(saveManager), _eventManager(eventManager) {}

// A usable saved code goes straight to the wrapper with no write. The fallback goes through
// SetLanguageCode, so the adopted code is also stored and the next start finds it.
void SettingManager::Initialize() {
  _saveData = _saveManager.GetSaveData<SettingSaveDate>();
  if (!_saveData) return;
  if (!_saveData->LanguageCode.empty() && LocalizationWrapper::IsLanguageCodeEnabled(_saveData->LanguageCode)) {
    LocalizationWrapper::SetCurLanguageCode(_saveData->LanguageCode);
    return;
  }
  // Nothing usable saved (fresh install, a language no longer offered): adopt the wrapper's.
  SetLanguageCode(LocalizationWrapper::CurLanguageCode());
}

bool SettingManager::IsSoundOn() const { return _saveData && _saveData->IsSound; }

void SettingManager::SetIsSoundOn(bool value) {
  if (!_saveData) return;
  _saveData->IsSound = value;
  _saveManager.Save();
}

bool SettingManager::IsMusicOn() const { return _saveData && _saveData->IsMusic; }

// The event goes out even when the value is unchanged, and after the flag is stored, so a handler
// that reads IsMusicOn sees the new value.
void SettingManager::SetIsMusicOn(bool value) {
  if (!_saveData) return;
  _saveData->IsMusic = value;
  _saveManager.Save();
  _eventManager.Send(ChangeMusicEvent(value));
}

std::string SettingManager::LanguageCode() const { return _saveData ? _saveData->LanguageCode : std::string(); }

void SettingManager::SetLanguageCode(std::string_view value) {
  if (value.empty() || !_saveData) return;
  _saveData->LanguageCode = std::string(value);
  LocalizationWrapper::SetCurLanguageCode(value);
  _saveManager.Save();
}

}  // namespace Kelvash::Setting
