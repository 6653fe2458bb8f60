#pragma once
// Reading the date-time text a time service answers with. The text comes from the
// network, so anything outside the calendar (month 13, year 99999, offsets past
// ±14 h, endless digits) is refused rather than wrapped or clamped.
#include <string_view>

#include "game/progression/save/DateTime.h"

namespace Kelvash::DateTimeCheck::OnlineDateTimeText {

/// Longest text considered; real answers are about 32 characters.
inline constexpr size_t kMaxLength = 64;

/// An ISO 8601 text to UTC: a "Z" or "±hh:mm" designator is honoured; a text
/// without one is device-local time, or UTC when `assumeUtcWithoutZone`.
/// False (out untouched) when the text is not such a date-time or the instant
/// falls outside years 1..9999.
bool TryReadUtc(std::string_view text, bool assumeUtcWithoutZone, Save::DateTime& out);

/// Device-local wall-clock fields (an Unspecified value) to UTC, with the zone
/// rules in force at that moment; false when the C library cannot place it.
bool TryLocalToUtc(const Save::DateTime& local, Save::DateTime& out);

}  // namespace Kelvash::DateTimeCheck::OnlineDateTimeText
