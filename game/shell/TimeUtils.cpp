/*
 * Splits a span into its two largest fitting units and lets the localized patterns word them.
 */
#include "game/shell/TimeUtils.h"

#include <cmath>
#include <limits>

#include "game/shell/LocalizationWrapper.h"

namespace Kelvash::Utils {

namespace {

// Truncation towards zero that stays defined for values beyond int and for NaN.
int Truncate(float value) {
  if (std::isnan(value)) return 0;
  // The int maximum rounds up to 2147483648 as a float, so equality must be caught too.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

std::string TimeUtils::FormatTime(float seconds) {
  // Negative spans all land here: -90 gives -1 and -30. Further down, 3725 gives 1 hour and 2
  // minutes.
  if (seconds < 3600.0f)
    return LocalizationWrapper::FormatTimeMS(Truncate(seconds / 60.0f), Truncate(std::fmod(seconds, 60.0f)));
  if (seconds < 86400.0f)
    return LocalizationWrapper::FormatTimeHM(Truncate(seconds / 3600.0f),
                                             Truncate(std::fmod(seconds, 3600.0f) / 60.0f));
  return LocalizationWrapper::FormatTimeDH(Truncate(seconds / 86400.0f),
                                           Truncate(std::fmod(seconds, 86400.0f) / 3600.0f));
}

}  // namespace Kelvash::Utils
