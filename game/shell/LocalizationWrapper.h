#pragma once
// Every text lookup of the game goes through here. The lookups are static so
// any code can call them; one instance is also the application service that
// turns the library's re-localization into LocalizationUpdateEvent on the bus
// and starts the online update of the shipped term tables.
//
// The static calls read the library installed with SetLibrary (the composition
// root does that); until one is installed they read a library that loads the
// content folder's tables on first use.
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/localization/LocalizationManager.h"

class EventManager;

namespace Kelvash {

class LocalizationWrapper {
 public:
  /// Shown in place of a text no language has.
  static constexpr const char* MISSING_TEXT = "---";

  explicit LocalizationWrapper(EventManager& eventManager);
  ~LocalizationWrapper();
  LocalizationWrapper(const LocalizationWrapper&) = delete;
  LocalizationWrapper& operator=(const LocalizationWrapper&) = delete;

  /// Service start: listen to the library, load it if needed, start the
  /// forced online update of its first source.
  void Initialize();
  void OnLocalizeEvent();

  static std::string CurLanguageCode();
  /// Makes an enabled language current (one LocalizationUpdateEvent if it
  /// changed); any other code logs "Language <name> is support!!!" and changes nothing.
  static void SetCurLanguageCode(std::string_view code);

  /// The term in the current language (right-to-left fixed, numbers kept),
  /// else the first language's text, else "---".
  static std::string GetLoc(std::string_view key);
  static bool IsExistLoc(std::string_view key);
  static std::vector<std::string> GetLanguages();
  static std::vector<std::string> GetLanguageCodes();
  static std::string GetLanguageFromCode(std::string_view code);
  static bool IsLanguageCodeEnabled(std::string_view code);

  /// The "FormatTime.." terms formatted with two integers ({0} and {1}).
  static std::string FormatTimeDH(int d, int h);
  static std::string FormatTimeHM(int h, int m);
  static std::string FormatTimeMS(int m, int s);

  /// The library the static calls read; null restores the content-folder one.
  static void SetLibrary(Localization::LocalizationManager* library);
  static Localization::LocalizationManager& Library();

 private:
  static Localization::LocalizationManager& InitializedLibrary();
  static std::string FormatTwo(std::string_view key, int first, int second);

  EventManager& _eventManager;
  Localization::LocalizationManager* _listenedLibrary = nullptr;
};

}  // namespace Kelvash
