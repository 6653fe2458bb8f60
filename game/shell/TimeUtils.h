#pragma once
// Time spans as short localized texts: minutes and seconds below an hour, hours
// and minutes below a day, else days and hours.
#include <string>

namespace Kelvash::Utils {

class TimeUtils {
 public:
  /// `seconds` may be negative; each part is truncated towards zero and keeps
  /// the sign of `seconds`.
  static std::string FormatTime(float seconds);
};

}  // namespace Kelvash::Utils
