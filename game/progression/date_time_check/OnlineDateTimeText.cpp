/*
 * Converts a service's date-time text to a UTC instant. A text with a zone designator is already
 * UTC after parsing; one without is either relabelled as UTC or sent through the C library's local
 * zone rules.
 */
#include "game/progression/date_time_check/OnlineDateTimeText.h"

#include <cerrno>
#include <ctime>

namespace Kelvash::DateTimeCheck::OnlineDateTimeText {

using Save::DateTime;
using Save::DateTimeKind;

bool TryLocalToUtc(const DateTime& local, DateTime& out) {
  if (local.Ticks < 0 || local.Ticks > DateTime::MaxTicks) return false;
  // Split the wall-clock value into fields for mktime, which applies the zone.
  const int64_t wholeSeconds = local.Ticks / DateTime::TicksPerSecond;
  const int64_t unixWall = wholeSeconds - DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
  // Pretending the wall time is UTC lets gmtime_r split it into fields without shifting it.
  const time_t asIfUtc = static_cast<time_t>(unixWall);
  std::tm fields{};
  if (!gmtime_r(&asIfUtc, &fields)) return false;
  fields.tm_isdst = -1;  // let the zone rules decide
  errno = 0;
  const time_t utc = mktime(&fields);
  // -1 is also the valid instant 1969-12-31T23:59:59Z, so only a set errno marks failure.
  if (utc == static_cast<time_t>(-1) && errno != 0) return false;
  const int64_t offset = static_cast<int64_t>(utc) - unixWall;  // seconds; zones east of UTC give a negative offset
  // Shifting the original ticks keeps the fraction that std::tm cannot hold. At UTC+2, 12:00 local
  // gives an offset of -7200 and 10:00 UTC.
  const int64_t ticks = local.Ticks + offset * DateTime::TicksPerSecond;
  if (ticks < 0 || ticks > DateTime::MaxTicks) return false;
  out = DateTime::FromTicksUtc(ticks);
  return true;
}

bool TryReadUtc(std::string_view text, bool assumeUtcWithoutZone, DateTime& out) {
  if (text.empty() || text.size() > kMaxLength) return false;
  DateTime parsed;
  if (!Save::DateTimeText::TryParse(text, parsed)) return false;
  if (parsed.Ticks < 0 || parsed.Ticks > DateTime::MaxTicks) return false;
  if (parsed.Kind == DateTimeKind::Utc) {
    out = parsed;
    return true;
  }
  if (assumeUtcWithoutZone) {
    out = DateTime::FromTicksUtc(parsed.Ticks);
    return true;
  }
  return TryLocalToUtc(parsed, out);
}

}  // namespace Kelvash::DateTimeCheck::OnlineDateTimeText
