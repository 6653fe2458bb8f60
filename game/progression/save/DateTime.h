#pragma once
// A calendar date-time as the save records store it: 100 ns ticks counted from
// 0001-01-01T00:00:00 plus a kind. Every clock value the game stores is UTC; the
// zero date-time (Ticks 0, Unspecified) means "never set" and is written without
// a zone designator.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvash::Save {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1 };

struct DateTime {
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
  /// 9999-12-31T23:59:59.9999999, the last representable instant.
  static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
  /// Ticks of 1970-01-01T00:00:00.
  static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

  int64_t Ticks = 0;
  DateTimeKind Kind = DateTimeKind::Unspecified;

  /// The zero date-time: year 1, January 1, 00:00:00, no zone.
  static constexpr DateTime Zero() { return {}; }
  static constexpr DateTime FromTicksUtc(int64_t ticks) { return {ticks, DateTimeKind::Utc}; }
  /// Null-free construction from calendar fields; false (out untouched) when a
  /// field is out of range (year 1..9999, real day of month, 24 h clock).
  static bool TryFromFields(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                            DateTimeKind kind, DateTime& out);
  static DateTime FromUnixSecondsUtc(double seconds);
  /// The device clock, UTC.
  static DateTime UtcNow();

  bool IsZero() const { return Ticks == 0; }
  /// Seconds may be negative; the result is clamped to the representable range.
  DateTime AddSeconds(double seconds) const;
  /// (this - other) in seconds.
  double SecondsSince(const DateTime& other) const;
  double ToUnixSeconds() const;

  /// Compares instants only (the kind is not part of the order), like the game's clock math.
  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks <=> b.Ticks; }
};

namespace DateTimeText {
/// "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits (trailing
/// zeros dropped) when the fraction is non-zero, then "Z" for a UTC value.
std::string Format(const DateTime& value);
/// Reads what Format writes, and also: no seconds ("HH:mm"), any number of
/// fraction digits (beyond seven are cut), a "+hh:mm"/"-hh:mm"/"+hhmm" offset
/// (converted to UTC). No designator gives an Unspecified value. False on
/// anything else, with `out` untouched.
bool TryParse(std::string_view text, DateTime& out);
}  // namespace DateTimeText

}  // namespace Kelvash::Save
