#pragma once
// The desktop reader: Linux CLOCK_BOOTTIME through the engine's boot clock.
#include "game/progression/date_time_check/ITimeSystemUnasleep.h"

namespace Kelvash::DateTimeCheck {

class TimeSystemUnasleepBootClock final : public ITimeSystemUnasleep {
 public:
  double GetTimeUnasleep() override;
};

}  // namespace Kelvash::DateTimeCheck
