/*
 * Checks the text TimeUtils::FormatTime gives for a number of seconds, while a small localization
 * library is set for the length of a test.
 */
#include "game/shell/TimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/shell/LocalizationWrapper.h"
#include "tests/game/shell/LocalizationFixtures.h"

using Kelvash::LocalizationWrapper;
using Kelvash::Utils::TimeUtils;

namespace {

class TimeUtilsTest : public ::testing::Test {
 protected:
  TimeUtilsTest() : library([](loc_test::LocalizationManager& m) { m.AddSource(loc_test::SmallSource()); }) {
    LocalizationWrapper::SetLibrary(&library);
  }
  // The wrapper was given the address of a member, so it is cleared before that member goes.
  ~TimeUtilsTest() override { LocalizationWrapper::SetLibrary(nullptr); }
  loc_test::LocalizationManager library;
};

TEST_F(TimeUtilsTest, EachRangeUsesItsFormatWithTruncatedParts) {
  struct Case {
    float seconds;
    const char* expected;
  };
  // Parts are cut towards zero: -61 gives -61 / 60 = -1 and a remainder of -1. Negative values
  // stay in the minute format, so -7200 is -120m and not hours.
  const Case cases[] = {
      {0.0f, "0m0s"},
      {59.9f, "0m59s"},
      {61.5f, "1m1s"},
      {3599.9f, "59m59s"},
      {3600.0f, "1h0m"},
      {3661.0f, "1h1m"},
      {86399.0f, "23h59m"},
      {86400.0f, "1d0h"},
      {86400.0f + 3600 + 60 + 1, "1d1h"},
      {-0.5f, "0m0s"},
      {-61.0f, "-1m-1s"},
      {-7200.0f, "-120m0s"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtils::FormatTime(c.seconds), c.expected) << c.seconds;
}

TEST_F(TimeUtilsTest, ValuesBeyondTheIntegerRangeOrNotANumberStayDefined) {
  // Infinity and -1e12 stop at the 32-bit limits; NaN gives zeros in the day format.
  EXPECT_EQ(TimeUtils::FormatTime(std::numeric_limits<float>::quiet_NaN()), "0d0h");
  EXPECT_EQ(TimeUtils::FormatTime(-1e12f).rfind("-2147483648m", 0), 0u);
  EXPECT_EQ(TimeUtils::FormatTime(std::numeric_limits<float>::infinity()), "2147483647d0h");
}

}  // namespace
