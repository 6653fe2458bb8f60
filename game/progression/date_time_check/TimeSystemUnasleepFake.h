#pragma once
// A reader for platforms without a boot clock: it never has an answer, so the
// time-since-boot source always hands over to the device clock.
#include "game/progression/date_time_check/ITimeSystemUnasleep.h"

namespace Kelvash::DateTimeCheck {

class TimeSystemUnasleepFake final : public ITimeSystemUnasleep {
 public:
  double GetTimeUnasleep() override { return -1; }
};

}  // namespace Kelvash::DateTimeCheck
