#pragma once
// Something fighters stand on that moves them along (moving and rotating
// platforms). Movement finds it on the collider under a fighter or a parent.
#include "engine/math/Math.h"

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  /// How far the world point on the platform moves during the current frame
  /// (world units per frame; the caller divides by the frame time).
  virtual engine::Vec3 GetPointVelocity(engine::Vec3 point) = 0;
};
