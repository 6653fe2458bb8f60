#pragma once

namespace Torvane::TimeManagement {

/// A factor of the global time scale. It is read only when a modifier is added or
/// removed; changing it later has no effect until the next add or remove.
class ITimeScaleModifier {
 public:
  virtual ~ITimeScaleModifier() = default;
  virtual float TimeScale() const = 0;
};

}  // namespace Torvane::TimeManagement
