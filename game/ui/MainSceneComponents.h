#pragma once
// Registers the menu scene's windows, buttons and helpers with the scene loader:
//
//   { "type": "MainMenuWindow" }
//   { "type": "OpenScreenButton", "openTypeScreen": "Settings" }   (also "SettingOpenScreenButton")
//   { "type": "PlayButton" }
//   { "type": "LocalizedText", "key": "Window.MainMenu.Play" }   (next to a Text)
//   { "type": "ShowObjHelper", "typeWindowOpens": ["MainMenu", "Skins"] }
#include <cstdint>

namespace engine {
class ComponentRegistry;
class FieldReader;
}

namespace Kelvash::MainSceneScreen {

enum class MainSceneScreenType : int32_t;

void RegisterMainSceneComponents(engine::ComponentRegistry& registry);

/// Reads a window type field ("Settings"); a bad name fails the load naming the field.
bool ReadScreenType(const engine::FieldReader& f, const char* key, MainSceneScreenType& out);

}  // namespace Kelvash::MainSceneScreen
