/*
 * Pins down the text form and the arithmetic of the save's date-time value. Values are written and
 * read back, foreign forms are read into UTC, and unreadable texts must leave the target as it
 * was. Ticks are 100 ns long and count from the start of year 1, so the expected fractions are
 * given in units of a ten-millionth of a second.
 */
#include <gtest/gtest.h>

#include "game/progression/save/DateTime.h"

namespace {

using Kelvash::Save::DateTime;
using Kelvash::Save::DateTimeKind;
namespace DateTimeText = Kelvash::Save::DateTimeText;

// A field combination that doesn't exist fails the test here instead of handing back a default
// value as the expectation.
DateTime Utc(int y, int mo, int d, int h, int mi, int s, int64_t fraction = 0) {
  DateTime value;
  EXPECT_TRUE(DateTime::TryFromFields(y, mo, d, h, mi, s, fraction, DateTimeKind::Utc, value));
  return value;
}

// Each value goes out and back, and both Ticks and Kind must survive. The fraction is written
// without trailing zeros and dropped when zero: 5'000'000 ticks become .5 and one tick becomes
// .0000001. The lack of a zone is what lets the zero value come back with its own kind.
TEST(DateTimeTextTest, WritesTheZeroDateTimeWithoutZoneAndUtcValuesWithZ) {
  struct Case {
    DateTime value;
    const char* text;
  } cases[] = {
      {DateTime::Zero(), "0001-01-01T00:00:00"},
      {Utc(2024, 2, 29, 13, 5, 9), "2024-02-29T13:05:09Z"},
      {Utc(2024, 5, 1, 12, 0, 0, 5'000'000), "2024-05-01T12:00:00.5Z"},
      {Utc(1999, 12, 31, 23, 59, 59, 1), "1999-12-31T23:59:59.0000001Z"},
      {Utc(2000, 1, 1, 0, 0, 0, 1'234'560), "2000-01-01T00:00:00.123456Z"},
      {Utc(9999, 12, 31, 23, 59, 59, 9'999'999), "9999-12-31T23:59:59.9999999Z"},
      {DateTime::FromUnixSecondsUtc(0), "1970-01-01T00:00:00Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeText::Format(c.value), c.text);
    DateTime back;
    ASSERT_TRUE(DateTimeText::TryParse(c.text, back)) << c.text;
    EXPECT_EQ(back.Ticks, c.value.Ticks) << c.text;
    EXPECT_EQ(back.Kind, c.value.Kind) << c.text;
  }
}

// Offsets are subtracted: 12:00 at +02:00 is 10:00, and 00:30 at -01:30 is 02:00. Digits beyond
// the seventh are cut, not rounded: .123456789 gives 1'234'567 ticks, where rounding would give
// 1'234'568.
TEST(DateTimeTextTest, ReadsOffsetsAsUtcAndShortFormsOfTimeServices) {
  struct Case {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2024-05-01T12:00:00.123456+02:00", Utc(2024, 5, 1, 10, 0, 0, 1'234'560)},
      {"2024-05-01T00:30:00-01:30", Utc(2024, 5, 1, 2, 0, 0)},
      {"2024-05-01T12:00Z", Utc(2024, 5, 1, 12, 0, 0)},
      {"2024-05-01T12:00:00+0000", Utc(2024, 5, 1, 12, 0, 0)},
      {"2024-05-01T12:00:00.123456789Z", Utc(2024, 5, 1, 12, 0, 0, 1'234'567)},
  };
  for (const auto& c : cases) {
    DateTime parsed;
    ASSERT_TRUE(DateTimeText::TryParse(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed.Ticks, c.expected.Ticks) << c.text;
    EXPECT_EQ(parsed.Kind, DateTimeKind::Utc) << c.text;
  }
}

// Among the texts are a dot without digits, text after the zone, and an offset that would move the
// first hour of year 1 before the calendar starts.
TEST(DateTimeTextTest, RefusesTextsThatAreNotDateTimesAndLeavesTheValueAlone) {
  const char* bad[] = {"",
                       "abc",
                       "2023-02-29T00:00:00",
                       "2024-13-01T00:00:00",
                       "2024-05-01T24:00:00",
                       "2024-05-01 12:00:00",
                       "2024-05-01T12:00:00.Z",
                       "2024-05-01T12:00:00Zjunk",
                       "0000-01-01T00:00:00",
                       "0001-01-01T00:00:00+01:00",
                       "2024-05-01T12:00:00+25:00"};
  for (const char* text : bad) {
    // The target starts with a recognisable date, so a parser that fills in some fields before it
    // fails is caught.
    DateTime value = Utc(2020, 1, 1, 0, 0, 0);
    EXPECT_FALSE(DateTimeText::TryParse(text, value)) << text;
    EXPECT_EQ(value, Utc(2020, 1, 1, 0, 0, 0)) << text;
  }
}

// Results outside the calendar stop at its ends instead of wrapping: one second before zero stays
// at 0 ticks, and 1e30 seconds, far more ticks than 64 bits hold, gives MaxTicks.
TEST(DateTimeTextTest, ArithmeticCountsSecondsAndClampsAtTheEndsOfTheCalendar) {
  const DateTime noon = Utc(2024, 5, 1, 12, 0, 0);
  EXPECT_EQ(noon.AddSeconds(3600.5), Utc(2024, 5, 1, 13, 0, 0, 5'000'000));
  EXPECT_DOUBLE_EQ(noon.AddSeconds(-90).SecondsSince(noon), -90.0);
  EXPECT_EQ(DateTime::Zero().AddSeconds(-1).Ticks, 0);
  EXPECT_EQ(noon.AddSeconds(1e30).Ticks, DateTime::MaxTicks);
  EXPECT_DOUBLE_EQ(Utc(1970, 1, 2, 0, 0, 0).ToUnixSeconds(), 86400.0);
}

}  // namespace
