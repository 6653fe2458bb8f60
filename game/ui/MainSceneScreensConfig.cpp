/*
 * Turns the window settings JSON into a MainSceneScreensConfig and stops at the first malformed
 * field with a ContentError. FromContent loads the record and passes it to FromJson, which reads
 * types through ReadType and ParseScreenType. Failure paths grow with the nesting, so the error
 * points at the exact entry.
 */
#include "game/ui/MainSceneScreensConfig.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"

namespace Kelvash::MainSceneScreen {

namespace {
// ParseScreenType searches this list, so a new enum value must be added here and in ToString
// before content can name it.
constexpr std::array kTypes{MainSceneScreenType::None,     MainSceneScreenType::Previous, MainSceneScreenType::MainMenu,
                            MainSceneScreenType::Settings, MainSceneScreenType::Skins,    MainSceneScreenType::Shop};

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw engine::ContentError(MainSceneScreensConfig::CONTENT_PATH, path, what);
}

// A missing key, a value that is not a string and an unknown name fail alike, with a path such as
// "/WindowsNames/2/Type".
MainSceneScreenType ReadType(const nlohmann::json& node, const char* key, const std::string& path) {
  auto it = node.find(key);
  MainSceneScreenType type = MainSceneScreenType::None;
  if (it == node.end() || !it->is_string() || !ParseScreenType(it->get<std::string>(), type))
    Fail(path + "/" + key, "expected a window type (MainMenu, Settings, Skins, Shop)");
  return type;
}
}  // namespace

// Compares against ToString, so the match is case-sensitive: "settings" is refused. `out` changes
// only on success.
bool ParseScreenType(std::string_view name, MainSceneScreenType& out) {
  for (MainSceneScreenType t : kTypes)
    if (ToString(t) == name) {
      out = t;
      return true;
    }
  return false;
}

// The first matching entry wins when a type is listed twice.
std::string MainSceneScreensConfig::NameLocalOf(MainSceneScreenType type) const {
  for (const WindowsTypeLables& l : WindowsNames)
    if (l.Type == type) return l.NameLocal;
  return {};
}

MainSceneScreensConfig MainSceneScreensConfig::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) Fail("", "expected an object");
  MainSceneScreensConfig config;
  config.MainWindow = ReadType(json, "MainWindow", "");
  // None and Previous parse as types but have no window to open at the start, so they are refused
  // here.
  if (config.MainWindow == MainSceneScreenType::None || config.MainWindow == MainSceneScreenType::Previous)
    Fail("/MainWindow", "must name a window");
  auto names = json.find("WindowsNames");
  // The titles are optional; without them NameLocalOf returns an empty key for every type.
  if (names == json.end()) return config;
  if (!names->is_array()) Fail("/WindowsNames", "expected an array");
  for (size_t i = 0; i < names->size(); ++i) {
    const std::string path = "/WindowsNames/" + std::to_string(i);
    const nlohmann::json& entry = (*names)[i];
    if (!entry.is_object()) Fail(path, "expected an object");
    WindowsTypeLables label;
    label.Type = ReadType(entry, "Type", path);
    auto local = entry.find("NameLocal");
    if (local == entry.end() || !local->is_string()) Fail(path + "/NameLocal", "expected a localization key");
    label.NameLocal = local->get<std::string>();
    config.WindowsNames.push_back(std::move(label));
  }
  return config;
}

MainSceneScreensConfig MainSceneScreensConfig::FromContent(const engine::AssetDatabase& assets) {
  return FromJson(assets.LoadJson(CONTENT_PATH));
}

}  // namespace Kelvash::MainSceneScreen
