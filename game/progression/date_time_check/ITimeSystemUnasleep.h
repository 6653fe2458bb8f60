#pragma once
// The platform's reader of the time since the device booted, deep sleep included.
// Unlike the wall clock, the player cannot set it.
namespace Kelvash::DateTimeCheck {

class ITimeSystemUnasleep {
 public:
  virtual ~ITimeSystemUnasleep() = default;
  /// Seconds since boot; a value <= 0 means it cannot be read. May throw.
  virtual double GetTimeUnasleep() = 0;
};

}  // namespace Kelvash::DateTimeCheck
