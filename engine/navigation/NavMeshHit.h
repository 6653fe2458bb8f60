#pragma once
// The answer of a nearest-point query.
#include "engine/math/Math.h"

namespace engine {

struct NavMeshHit {
  /// The point on the mesh (valid when `hit`).
  Vec3 position{0.0f};
  /// Straight-line distance from the queried point, world units.
  float distance = 0.0f;
  /// Area mask of the polygon found (1 << area), 0 when nothing was found.
  int mask = 0;
  bool hit = false;
};

}  // namespace engine
