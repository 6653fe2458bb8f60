#include <gtest/gtest.h>

#include <time.h>

#include "engine/storage/BootClock.h"

namespace engine {
namespace {

TEST(BootClock, ReportsPositiveSecondsThatNeverGoBackwards) {
  const double first = SecondsSinceBoot();
  ASSERT_GT(first, 0.0);
  timespec pause{0, 20'000'000};
  nanosleep(&pause, nullptr);
  const double second = SecondsSinceBoot();
  EXPECT_GT(second, first);
}

TEST(BootClock, IncludesAtLeastTheMonotonicUptime) {
  // CLOCK_BOOTTIME is CLOCK_MONOTONIC plus time suspended, so it is never behind it.
  timespec monotonic{};
  ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &monotonic), 0);
  const double monotonicSeconds = static_cast<double>(monotonic.tv_sec) + monotonic.tv_nsec * 1e-9;
  EXPECT_GE(SecondsSinceBoot(), monotonicSeconds);
}

}  // namespace
}  // namespace engine
