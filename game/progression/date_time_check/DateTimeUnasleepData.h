#pragma once
// The reference point of the time-since-boot source: the trusted UTC time and
// the seconds since boot at one moment. Saved as compact JSON,
// {"DateTime":"2026-01-02T10:00:00Z","Unasleep":5000.0}.
#include <optional>
#include <string>
#include <string_view>

#include "game/progression/save/DateTime.h"

namespace Kelvash::DateTimeCheck {

struct DateTimeUnasleepData {
  Save::DateTime DateTime;  // zero when fresh
  double Unasleep = 0;

  std::string ToJson() const;
  /// Members absent from the text keep their defaults. Throws std::runtime_error
  /// when the text is not a JSON object or a member has the wrong form.
  static DateTimeUnasleepData FromJson(std::string_view text);
};

}  // namespace Kelvash::DateTimeCheck
