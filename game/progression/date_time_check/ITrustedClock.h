#pragma once
// What readers of the trusted clock (the shop) need of it.
#include "game/progression/save/DateTime.h"

namespace Kelvash::DateTimeCheck {

class ITrustedClock {
 public:
  virtual ~ITrustedClock() = default;
  /// Whether a source (or the device-clock fallback) has settled the time.
  virtual bool IsTimeValidate() const = 0;
  /// The current trusted UTC time; not to be trusted before validation.
  virtual const Save::DateTime& GetDateTime() const = 0;
};

}  // namespace Kelvash::DateTimeCheck
