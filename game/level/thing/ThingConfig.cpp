/*
 * Turns the item settings JSON into a ThingConfig whose prefab names are already resolved to
 * loaded prefabs. FromContent fetches the document and hands it to FromJson, which checks the
 * shape of each value before reading it and passes every prefab name through LoadNamed. The first
 * fault throws, so a caller gets a complete config or none.
 */
#include "game/level/thing/ThingConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "game/character/GloveItem.h"

namespace Kelvash::Thing {

namespace {

engine::PrefabPtr LoadNamed(const nlohmann::json& value, const std::string& file, const std::string& path,
                            engine::AssetDatabase& assets) {
  if (!value.is_string()) throw engine::ContentError(file, path, "expected a prefab name");
  try {
    return assets.LoadPrefab(value.get<std::string>());
  } catch (const engine::ContentError& e) {
    // Rethrown with the settings file and member path, so the message shows which entry named the
    // prefab and keeps the loader's own reason as well.
    throw engine::ContentError(file, path, std::string("names a prefab that cannot be loaded (") + e.what() + ")");
  }
}

}  // namespace

ThingConfig ThingConfig::FromJson(const nlohmann::json& json, const std::string& file, engine::AssetDatabase& assets) {
  if (!json.is_object()) throw engine::ContentError(file, "", "expected an object");
  ThingConfig config;
  if (!json.contains("GloveItem")) throw engine::ContentError(file, "/GloveItem", "is required");
  config.GloveItem = LoadNamed(json["GloveItem"], file, "/GloveItem", assets);

  if (json.contains("ThingsItems")) {
    const nlohmann::json& items = json["ThingsItems"];
    if (!items.is_array()) throw engine::ContentError(file, "/ThingsItems", "expected an array");
    for (size_t i = 0; i < items.size(); ++i) {
      // Zero-based path of the entry: a malformed second entry is reported at /ThingsItems/1, and
      // a bad prefab in it at /ThingsItems/1/Thing.
      const std::string path = "/ThingsItems/" + std::to_string(i);
      const nlohmann::json& item = items[i];
      if (!item.is_object() || !item.contains("Thing")) throw engine::ContentError(file, path, "expected { \"Thing\": ... }");
      ThingsItem entry;
      entry.Thing = LoadNamed(item["Thing"], file, path + "/Thing", assets);
      // Without the flag the entry keeps its default of false: its prefab is still loaded, but
      // obstacle drops skip it.
      if (item.contains("IsBoxDrop")) {
        if (!item["IsBoxDrop"].is_boolean()) throw engine::ContentError(file, path + "/IsBoxDrop", "expected true or false");
        entry.IsBoxDrop = item["IsBoxDrop"].get<bool>();
      }
      config.ThingsItems.push_back(std::move(entry));
    }
  }
  return config;
}

ThingConfig ThingConfig::FromContent(engine::AssetDatabase& assets) {
  return FromJson(assets.LoadJson(CONTENT_PATH), CONTENT_PATH, assets);
}

}  // namespace Kelvash::Thing
