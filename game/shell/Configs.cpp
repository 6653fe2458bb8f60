/*
 * Fills a Configs from the JSON content, where an absent key keeps the struct's default and a
 * value of the wrong type becomes a ContentError naming that key. For example, "NeedOpenSkin": 1
 * is rejected, since a number is not a boolean.
 */
#include "game/shell/Configs.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"

namespace Kelvash {

Configs Configs::FromContent(const engine::AssetDatabase& assets) {
  const nlohmann::json json = assets.LoadJson(CONTENT_PATH);
  Configs c;
  auto read = [&json](const char* key, auto& out, const char* expected) {
    auto it = json.find(key);
    if (it == json.end()) return;
    try {
      out = it->get<std::remove_reference_t<decltype(out)>>();
    } catch (const nlohmann::json::exception&) {
      throw engine::ContentError(CONTENT_PATH, std::string("/") + key, std::string("expected ") + expected);
    }
  };
  // Must precede the reads: find on a non-object finds nothing, so every default would silently
  // stand.
  if (!json.is_object()) throw engine::ContentError(CONTENT_PATH, "", "expected an object");
  read("NeedOpenSkin", c.NeedOpenSkin, "true or false");
  read("AppsFlyerDevKey", c.AppsFlyerDevKey, "a string");
  read("AppsFlyerAppID", c.AppsFlyerAppID, "a string");
  return c;
}

bool Configs::IsWellFormedDevKey(std::string_view key) {
  return key.size() == 22 && std::all_of(key.begin(), key.end(), [](char ch) {
           return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
         });
}

}  // namespace Kelvash
