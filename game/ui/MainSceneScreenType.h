#pragma once
// The menu windows by type; Previous is "go back", not a window of its own.
#include <cstdint>

namespace Kelvash::MainSceneScreen {

enum class MainSceneScreenType : int32_t {
  None = 0,
  Previous = 1,
  MainMenu = 2,
  Settings = 3,
  Skins = 4,
  Shop = 5,
};

}  // namespace Kelvash::MainSceneScreen
