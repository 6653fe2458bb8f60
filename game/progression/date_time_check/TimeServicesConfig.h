#pragma once
// Settings of the trusted clock: the online time services asked in chain order
// (content/progression/time_services.json). Addresses are data, not code, so a
// service that goes away can be replaced without a new build.
//
// Every address must be https://; plain http:// is accepted only for loopback
// hosts (127.0.0.0/8, "localhost"), which is what tests run their servers on.
// Anything else could be answered by whoever sits on the player's network.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/progression/date_time_check/DateTimeConfig.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvash::DateTimeCheck {

class TimeServicesConfig {
 public:
  static constexpr std::string_view kContentPath = "progression/time_services.json";

  std::vector<DateTimeConfig> Services;

  /// Reads {"Services": [{"URL", "FieldDateTime", "FieldError", "AssumeUtcWithoutZone"?}, ...]}.
  /// Throws std::runtime_error with a one-line reason on a bad or unsafe entry.
  /// Throws engine::ContentError naming `file` and the member's path.
  static TimeServicesConfig FromJson(const nlohmann::json& json, const std::string& file = std::string(kContentPath));
  static TimeServicesConfig Load(const engine::AssetDatabase& assets, std::string_view path = kContentPath);

  /// True for https:// URLs and for http:// URLs whose host is loopback; `why`
  /// (if given) says what is wrong otherwise.
  static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);
};

}  // namespace Kelvash::DateTimeCheck
