/*
 * Passes on the engine's seconds since boot unchanged, leaving callers to judge the value.
 */
#include "game/progression/date_time_check/TimeSystemUnasleepBootClock.h"

#include "engine/storage/BootClock.h"

namespace Kelvash::DateTimeCheck {

double TimeSystemUnasleepBootClock::GetTimeUnasleep() { return engine::SecondsSinceBoot(); }

}  // namespace Kelvash::DateTimeCheck
