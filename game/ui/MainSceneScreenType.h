#pragma once
// The menu windows by type; Previous is "go back", not a window of its own.
#include <cstdint>
#include <string_view>

namespace Kelvash::MainSceneScreen {

enum class MainSceneScreenType : int32_t {
  None = 0,
  Previous = 1,
  MainMenu = 2,
  Settings = 3,
  Skins = 4,
  Shop = 5,
};

/// The type's name as written above ("Settings"); "Unknown" for other values.
constexpr std::string_view ToString(MainSceneScreenType type) {
  switch (type) {
    case MainSceneScreenType::None: return "None";
    case MainSceneScreenType::Previous: return "Previous";
    case MainSceneScreenType::MainMenu: return "MainMenu";
    case MainSceneScreenType::Settings: return "Settings";
    case MainSceneScreenType::Skins: return "Skins";
    case MainSceneScreenType::Shop: return "Shop";
  }
  return "Unknown";
}

}  // namespace Kelvash::MainSceneScreen
