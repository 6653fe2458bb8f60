/*
 * Declares a screen whose widget pointers are public and start out null, while the services arrive
 * through OnInject. The language codes and the subscription flag are the only state it keeps of
 * its own; the switch values stay in the service.
 */
#pragma once
// The settings window: music and sound switches and the interface language,
// all kept by the settings service. Its labels follow a language change at once.
#include <string>
#include <vector>

#include "game/ui/BaseMainSceneScreen.h"

class EventManager;

namespace engine {
class Button;
class Dropdown;
class EventTrigger;
class Text;
}  // namespace engine
namespace Kelvash::Setting {
class SettingManager;
}

namespace Kelvash::UI {

class SettingWindow final : public MainSceneScreen::BaseMainSceneScreen {
 public:
  // Passed to GetLoc as a localization key, not shown as it stands.
  static constexpr const char* ON_LOC = "On";
  static constexpr const char* OFF_LOC = "Off";

  engine::Button* MusicButton = nullptr;
  engine::Text* MusicText = nullptr;
  engine::Button* SoundButton = nullptr;
  engine::Text* SoundText = nullptr;
  engine::Dropdown* LanguageDropdown = nullptr;
  engine::EventTrigger* languageDropdownEventTrigger = nullptr;

  MainSceneScreen::MainSceneScreenType Type() const override { return MainSceneScreen::MainSceneScreenType::Settings; }
  void Open() override;

  void SettingMusicText();
  void SettingSoundText();
  void SettingLanguage();
  void OnMusicButton();
  void OnSoundButton();
  void OnChangeLanguage(int index);
  void OnLocalizationUpdateEvent();

  // Empty until SettingLanguage has run with a dropdown present; a later run refills the same
  // vector.
  const std::vector<std::string>& Languages() const { return _langs; }

 protected:
  void OnInject(Core::ServiceScope& scope) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  Setting::SettingManager* _settingManager = nullptr;
  EventManager* _eventManager = nullptr;
  // Kept in the order of the dropdown's options, because OnChangeLanguage uses the option index to
  // look up the code.
  std::vector<std::string> _langs;
  // True exactly while the localization handler is registered.
  bool _subscribed = false;
};

}  // namespace Kelvash::UI
