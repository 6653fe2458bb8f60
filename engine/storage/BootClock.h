#pragma once
// Time since the machine booted, deep sleep included (Linux CLOCK_BOOTTIME).
// The trusted clock measures the time passed since its last online reading with
// it, because unlike the wall clock the player cannot set it.

namespace engine {

/// Seconds since boot, including time spent suspended; -1 if the clock cannot be read.
double SecondsSinceBoot();

}  // namespace engine
