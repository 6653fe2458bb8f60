#pragma once
// One online time service: where to ask and which members of its JSON answer
// carry the date-time and an error text.
#include <string>

namespace Kelvash::DateTimeCheck {

struct DateTimeConfig {
  std::string URL;
  std::string FieldDateTime;
  std::string FieldError;
  /// Some services write their UTC time without a zone designator; such a text is
  /// otherwise read as device-local time, which would shift it by the player's zone.
  bool AssumeUtcWithoutZone = false;
};

}  // namespace Kelvash::DateTimeCheck
