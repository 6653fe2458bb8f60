/*
 * Does the calendar arithmetic behind the stored date-times and converts them to and from text.
 * Fields become a day count and then ticks; formatting walks the same path backwards. Parsing
 * first checks the shape of the text, then leaves the calendar ranges to TryFromFields, and
 * finally applies any zone offset. Arithmetic on seconds clamps its result to the representable
 * range, whereas parsing refuses a value outside it.
 */
#include "game/progression/save/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Kelvash::Save {
namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table directly, so it must already be 1..12.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int year, int month, int day) {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int64_t y = year - 1;
  // Whole years before this one, with their leap days, plus the days before the month. For
  // 1970-01-01, 1969 * 365 + 492 - 19 + 4 = 719162, the day count used in UnixEpochTicks.
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kBefore[month - 1] + (day - 1);
  // The table describes a common year, so dates after February in a leap year need one more day.
  if (month > 2 && IsLeap(year)) ++days;
  return days;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  // Walk 400-, 100-, 4- and 1-year cycles; exact over the whole range.
  int64_t n400 = days / 146097;
  days %= 146097;
  // A 400-year cycle has one day more than four centuries of 36524 days. On that last day the
  // division gives 4, and the cap keeps it in the fourth century.
  int64_t n100 = std::min<int64_t>(days / 36524, 3);
  days -= n100 * 36524;
  int64_t n4 = days / 1461;
  days %= 1461;
  // The same cap for the last day of a leap year: day 1460 gives 1460 / 365 = 4, is held at 3 and
  // leaves 365, which is 0004-12-31 rather than a day in year 5.
  int64_t n1 = std::min<int64_t>(days / 365, 3);
  days -= n1 * 365;
  year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
  month = 1;
  while (days >= DaysInMonth(year, month)) {
    days -= DaysInMonth(year, month);
    ++month;
  }
  day = static_cast<int>(days) + 1;
}

// The limits are tested before the cast because converting an out-of-range floating value to an
// integer is undefined.
int64_t ClampTicks(long double ticks) {
  if (!(ticks > 0)) return 0;  // NaN included
  if (ticks > static_cast<long double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
  return static_cast<int64_t>(ticks);
}

// Reads exactly `count` digits at `pos`; false if any is not a digit.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
  // `pos` and `out` change only after the full run of digits has been read, so a failure leaves
  // both as they were.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

bool DateTime::TryFromFields(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                             DateTimeKind kind, DateTime& out) {
  // The month has to be checked before the day, since DaysInMonth uses it as an index.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  if (fractionTicks < 0 || fractionTicks >= TicksPerSecond) return false;
  const int64_t seconds = DaysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
  out = {seconds * TicksPerSecond + fractionTicks, kind};
  return true;
}

DateTime DateTime::FromUnixSecondsUtc(double seconds) {
  // Ticks near the epoch are about 6.2e17, beyond the 53 bits a double holds exactly, hence the
  // long double sum.
  const long double ticks = static_cast<long double>(UnixEpochTicks) + static_cast<long double>(seconds) * TicksPerSecond;
  return FromTicksUtc(ClampTicks(std::round(ticks)));
}

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // The system clock counts from the Unix epoch; 100 nanoseconds make one tick.
  return FromTicksUtc(UnixEpochTicks + sinceEpoch / 100);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Rounds the shift to whole ticks before adding, and keeps the kind. Subtracting a second from
  // the zero date-time stays at zero.
  const long double ticks = static_cast<long double>(Ticks) + std::round(static_cast<long double>(seconds) * TicksPerSecond);
  return {ClampTicks(ticks), Kind};
}

double DateTime::SecondsSince(const DateTime& other) const {
  // Subtracting as integers first keeps small differences exact, which two separately converted
  // doubles would lose.
  return static_cast<double>(Ticks - other.Ticks) / static_cast<double>(TicksPerSecond);
}

double DateTime::ToUnixSeconds() const {
  return static_cast<double>(Ticks - UnixEpochTicks) / static_cast<double>(TicksPerSecond);
}

namespace DateTimeText {

std::string Format(const DateTime& value) {
  // Clamping keeps the day count within 0..3652058, so the year always fits the four-digit field.
  const int64_t ticks = std::clamp<int64_t>(value.Ticks, 0, DateTime::MaxTicks);
  int year = 1, month = 1, day = 1;
  CivilFromDays(ticks / DateTime::TicksPerDay, year, month, day);
  const int64_t inDay = ticks % DateTime::TicksPerDay;
  const int64_t secondsInDay = inDay / DateTime::TicksPerSecond;
  const int64_t fraction = inDay % DateTime::TicksPerSecond;
  char buffer[40];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day,
                             static_cast<int>(secondsInDay / 3600), static_cast<int>(secondsInDay / 60 % 60),
                             static_cast<int>(secondsInDay % 60));
  if (fraction != 0) {
    char digits[8];
    // Padding to seven digits preserves leading zeros: 5000000 ticks become "5000000", trimmed to
    // ".5", while 50000 become "0050000" and then ".005".
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
    int last = 6;
    while (last > 0 && digits[last] == '0') --last;
    buffer[length++] = '.';
    for (int i = 0; i <= last; ++i) buffer[length++] = digits[i];
  }
  if (value.Kind == DateTimeKind::Utc) buffer[length++] = 'Z';
  // The explicit length is needed because the appended characters overwrite the terminator from
  // snprintf.
  return std::string(buffer, static_cast<size_t>(length));
}

bool TryParse(std::string_view text, DateTime& out) {
  size_t pos = 0;
  int year, month, day, hour, minute, second = 0;
  if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute))
    return false;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!Digits(text, pos, 2, second)) return false;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      // The first fraction digit is worth 1000000 ticks and the seventh is worth 1. After that the
      // scale is 0, so further digits are consumed but add nothing, and the sum cannot overflow.
      int64_t scale = DateTime::TicksPerSecond / 10;
      size_t count = 0;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        fraction += (text[pos] - '0') * scale;
        scale /= 10;
        ++pos;
        ++count;
      }
      if (count == 0) return false;
    }
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int64_t offsetSeconds = 0;
  if (pos < text.size()) {
    const char designator = text[pos++];
    if (designator == 'Z') {
      kind = DateTimeKind::Utc;
    } else if (designator == '+' || designator == '-') {
      int offsetHours, offsetMinutes;
      if (!Digits(text, pos, 2, offsetHours)) return false;
      if (pos < text.size() && text[pos] == ':') ++pos;
      if (!Digits(text, pos, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) return false;
      // The sign is that of the zone: "12:00+02:00" gives 7200 seconds, and subtracting them below
      // yields 10:00 UTC.
      offsetSeconds = (designator == '+' ? 1 : -1) * (offsetHours * 3600 + offsetMinutes * 60);
      kind = DateTimeKind::Utc;
    } else {
      return false;
    }
  }
  // Leftover characters after the designator make the whole text invalid.
  if (pos != text.size()) return false;
  DateTime parsed;
  if (!DateTime::TryFromFields(year, month, day, hour, minute, second, fraction, kind, parsed)) return false;
  // A local reading minus its offset is the UTC instant.
  const int64_t ticks = parsed.Ticks - offsetSeconds * DateTime::TicksPerSecond;
  // An offset can push a valid local reading out of range: 0001-01-01T00:00+01:00 would fall
  // before tick 0.
  if (ticks < 0 || ticks > DateTime::MaxTicks) return false;
  out = {ticks, kind};
  return true;
}

}  // namespace DateTimeText
}  // namespace Kelvash::Save
