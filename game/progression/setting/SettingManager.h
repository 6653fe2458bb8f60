#pragma once
// Sound, music and interface language. At start-up the saved language is handed
// to the localization wrapper, or the wrapper's own choice is adopted and saved
// when nothing usable was saved. Never throws; main thread only.
#include <string>
#include <string_view>

#include "game/progression/setting/SettingSaveDate.h"

class EventManager;

namespace Kelvash::Save {
class SaveManager;
}

namespace Kelvash::Setting {

class SettingManager {
 public:
  SettingManager(Save::SaveManager& saveManager, EventManager& eventManager);

  /// Fetches the record and settles the language (after the save store has loaded).
  void Initialize();

  /// False without a record.
  bool IsSoundOn() const;
  /// Stores the flag and requests a write; no event.
  void SetIsSoundOn(bool value);
  /// False without a record.
  bool IsMusicOn() const;
  /// Stores the flag, requests a write and sends ChangeMusicEvent.
  void SetIsMusicOn(bool value);
  /// Empty without a record.
  std::string LanguageCode() const;
  /// Ignored when empty; otherwise stored, made the wrapper's current language, and a write requested.
  void SetLanguageCode(std::string_view value);

 private:
  Save::SaveManager& _saveManager;
  EventManager& _eventManager;
  SettingSaveDate* _saveData = nullptr;
};

}  // namespace Kelvash::Setting
