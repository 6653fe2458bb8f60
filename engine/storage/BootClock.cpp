/*
 * Joins the clock's whole seconds and nanoseconds into one double: 12 s and 500000000 ns give
 * 12.5.
 */
#include "engine/storage/BootClock.h"

#include <time.h>

namespace engine {

double SecondsSinceBoot() {
#ifdef CLOCK_BOOTTIME
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#else
  return -1.0;
#endif
}

}  // namespace engine
