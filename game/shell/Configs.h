#pragma once
// Build constants, read from content/progression/Configs.json so that the
// attribution key is a setting of the build and never part of the sources:
//
//   { "NeedOpenSkin": true, "AppsFlyerDevKey": "<22 letters and digits>", "AppsFlyerAppID": "" }
#include <string>
#include <string_view>

namespace engine {
class AssetDatabase;
}

namespace Kelvash {

struct Configs {
  static constexpr const char* CONTENT_PATH = "progression/Configs.json";

  bool NeedOpenSkin = true;
  /// Secret: passed to the attribution SDK only, never logged or written anywhere.
  std::string AppsFlyerDevKey;
  std::string AppsFlyerAppID;

  /// Throws engine::ContentError naming the field on a malformed file.
  static Configs FromContent(const engine::AssetDatabase& assets);
  /// 22 ASCII letters and digits.
  static bool IsWellFormedDevKey(std::string_view key);
};

}  // namespace Kelvash
