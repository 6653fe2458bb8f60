#pragma once
// Anything that occupies a map cell (a tile or an obstacle).
#include "engine/math/Math.h"

namespace Kelvash::Level {

class IMapObject {
 public:
  virtual ~IMapObject() = default;
  /// The object's reference point in world space (its pivot when it has one).
  virtual engine::Vec3 GetPosition() const = 0;
  /// Back to the initial, standing state.
  virtual void SetDefault() = 0;
  /// Starts the destruction sequence; `time` is the warning time in seconds.
  virtual void SetAnimDestroy(float time) = 0;
};

}  // namespace Kelvash::Level
