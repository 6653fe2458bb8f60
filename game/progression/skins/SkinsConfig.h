#pragma once
// The skin catalogue and its presentation data, authored in
// content/progression/skins.json:
//
//   { "StringSkins": [ { "IdSkin": "DefaultBody", "SkinType": "Body", "RaritySkin": "Common",
//                        "PreviewImage": "skins/DefaultBody", "NameObj": "Body_Default" }, ... ],
//     "RequiredSkinTypes": [ "Body", "Eye", "Face" ],
//     "EmptySkins": [ { "SkinType": "Head", "PreviewImage": "skins/TakeOff" }, ... ],
//     "TypeRaritySkinInfos": [ { "TypeRaritySkin": "Common", "Name": "Rarity.Common",
//                                "Color": [0.75, 0.75, 0.75, 1] }, ... ] }
//
// Identifiers are meant to be unique; every lookup takes the first entry.
// The catalogue never changes at run time.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/skins/BaseSkinData.h"
#include "game/progression/skins/StringSkinData.h"
#include "game/progression/skins/TypeRaritySkinInfo.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvash::Skins {

class SkinsConfig {
 public:
  static constexpr const char* CONTENT_PATH = "progression/skins.json";

  std::vector<StringSkinData> StringSkins;
  std::vector<TypeSkin> RequiredSkinTypes;
  std::vector<BaseSkinData> EmptySkins;
  std::vector<TypeRaritySkinInfo> TypeRaritySkinInfos;

  /// Reads the format above; throws engine::ContentError naming `file` and the member at fault.
  static SkinsConfig FromJson(const nlohmann::json& json, const std::string& file);
  /// content/progression/skins.json through the asset database (throws engine::ContentError).
  static SkinsConfig FromContent(const engine::AssetDatabase& assets);

  /// Some entry has exactly this identifier.
  bool IsExist(std::string_view idSkin) const;
  /// Null for an empty identifier; else the first entry with it, or null.
  const StringSkinData* GetSkin(std::string_view idSkin) const;
  /// The part's first take-off entry, or a neutral one (empty id, Common, no preview).
  BaseSkinData GetEmptySkin(TypeSkin type) const;
  /// The entry's part, or None.
  TypeSkin GetSkinType(std::string_view idSkin) const;
  /// The rarity's first info, or a neutral one (empty name, white).
  TypeRaritySkinInfo GetTypeRaritySkinInfo(TypeRaritySkin rarity) const;
};

}  // namespace Kelvash::Skins
