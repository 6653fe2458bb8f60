#pragma once
// The soft-currency rewards of a level: by place, per bot the player eliminated,
// per weapon the player put on. Loaded from content (match/level_totals.json):
//
//   { "CountSoftPlaces": [100, 50, 20], "CountSoftKill": 10, "CountSoftWeapon": 5 }
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class AssetDatabase;
}

namespace Kelvash::LevelTotals {

struct LevelTotalsConfig {
  static constexpr const char* CONTENT_PATH = "match/level_totals.json";

  /// Entry 0 for first place, 1 for second...; places past the end take the last entry.
  std::vector<int32_t> CountSoftPlaces;
  int32_t CountSoftKill = 0;
  int32_t CountSoftWeapon = 0;

  /// Throws engine::ContentError naming `file` when a field is missing or wrong, a
  /// value is negative, or CountSoftPlaces is empty (there would be no place reward).
  static LevelTotalsConfig FromJson(const nlohmann::json& json, const std::string& file);
  static LevelTotalsConfig FromContent(const engine::AssetDatabase& assets);
};

}  // namespace Kelvash::LevelTotals
