#pragma once
// The menu scene's window settings: which window opens first and the title key
// of each window (the top panel shows it). Read from content/ui/MainSceneScreensConfig.json:
//
//   { "MainWindow": "MainMenu",
//     "WindowsNames": [ { "Type": "Settings", "NameLocal": "Window.Settings.Title" }, ... ] }
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/ui/MainSceneScreenType.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvash::MainSceneScreen {

struct WindowsTypeLables {
  MainSceneScreenType Type = MainSceneScreenType::None;
  std::string NameLocal;
};

struct MainSceneScreensConfig {
  static constexpr const char* CONTENT_PATH = "ui/MainSceneScreensConfig.json";

  MainSceneScreenType MainWindow = MainSceneScreenType::MainMenu;
  std::vector<WindowsTypeLables> WindowsNames;

  /// The title key of a window type, or empty when the record names none.
  std::string NameLocalOf(MainSceneScreenType type) const;

  /// Throws std::runtime_error naming the field on a malformed record.
  static MainSceneScreensConfig FromJson(const nlohmann::json& json);
  static MainSceneScreensConfig FromContent(const engine::AssetDatabase& assets);
};

/// "MainMenu" -> MainMenu; false for a name that is no window type.
bool ParseScreenType(std::string_view name, MainSceneScreenType& out);

}  // namespace Kelvash::MainSceneScreen
