#pragma once
// What the item manager hands out, authored in content/level/ThingConfig.json:
//
//   { "GloveItem": "items/GloveItem",
//     "ThingsItems": [ { "Thing": "items/ShieldItem", "IsBoxDrop": true } ] }
//
// "GloveItem" (the weapon-item template) is required; "ThingsItems" may be empty
// (obstacles then never drop anything). Every prefab must exist.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Prefab.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvash::Thing {

class ThingConfig {
 public:
  static constexpr const char* CONTENT_PATH = "level/ThingConfig.json";

  struct ThingsItem {
    /// An item template, typically carrying an ItemBuff.
    engine::PrefabPtr Thing;
    /// Whether broken obstacles may drop it.
    bool IsBoxDrop = false;
  };

  std::vector<ThingsItem> ThingsItems;
  /// The weapon-item template (its root carries a GloveItem).
  engine::PrefabPtr GloveItem;

  /// Reads the format above, loading the prefabs it names; throws
  /// engine::ContentError naming `file` and the member at fault.
  static ThingConfig FromJson(const nlohmann::json& json, const std::string& file, engine::AssetDatabase& assets);
  /// content/level/ThingConfig.json (throws engine::ContentError).
  static ThingConfig FromContent(engine::AssetDatabase& assets);
};

}  // namespace Kelvash::Thing
