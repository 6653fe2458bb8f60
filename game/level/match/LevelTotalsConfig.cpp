/*
 * Reads the reward record and checks it field by field, so that code using the result can rely on
 * non-negative 32-bit values and at least one place reward. The first wrong field ends the load
 * with an error naming the file and the field's path.
 */
#include "game/level/match/LevelTotalsConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"

namespace Kelvash::LevelTotals {

namespace {

// Reads one required count. A number written as 10.0 is refused, since the JSON library stores it
// as a floating-point value.
int32_t ReadCount(const nlohmann::json& json, const char* key, const std::string& file) {
  const auto it = json.find(key);
  if (it == json.end()) throw engine::ContentError(file, std::string("/") + key, "is required");
  if (!it->is_number_integer()) throw engine::ContentError(file, std::string("/") + key, "expected an integer");
  // Read as 64 bits so that the range check sees the real value: 3000000000 is refused here
  // instead of wrapping to a negative number.
  const int64_t value = it->get<int64_t>();
  if (value < 0 || value > INT32_MAX)
    throw engine::ContentError(file, std::string("/") + key, "must be between 0 and 2147483647");
  return static_cast<int32_t>(value);
}

}  // namespace

LevelTotalsConfig LevelTotalsConfig::FromJson(const nlohmann::json& json, const std::string& file) {
  if (!json.is_object()) throw engine::ContentError(file, "", "expected an object");
  LevelTotalsConfig config;
  const auto places = json.find("CountSoftPlaces");
  if (places == json.end()) throw engine::ContentError(file, "/CountSoftPlaces", "is required");
  if (!places->is_array()) throw engine::ContentError(file, "/CountSoftPlaces", "expected an array of integers");
  // An empty list would be read at index -1 at payout.
  if (places->empty()) throw engine::ContentError(file, "/CountSoftPlaces", "must not be empty");
  for (size_t i = 0; i < places->size(); ++i) {
    const nlohmann::json& v = (*places)[i];
    // The path points at the entry itself, so a bad second value is reported as
    // /CountSoftPlaces/1.
    const std::string path = "/CountSoftPlaces/" + std::to_string(i);
    if (!v.is_number_integer()) throw engine::ContentError(file, path, "expected an integer");
    const int64_t value = v.get<int64_t>();
    if (value < 0 || value > INT32_MAX) throw engine::ContentError(file, path, "must be between 0 and 2147483647");
    config.CountSoftPlaces.push_back(static_cast<int32_t>(value));
  }
  config.CountSoftKill = ReadCount(json, "CountSoftKill", file);
  config.CountSoftWeapon = ReadCount(json, "CountSoftWeapon", file);
  return config;
}

LevelTotalsConfig LevelTotalsConfig::FromContent(const engine::AssetDatabase& assets) {
  return FromJson(assets.LoadJson(CONTENT_PATH), CONTENT_PATH);
}

}  // namespace Kelvash::LevelTotals
