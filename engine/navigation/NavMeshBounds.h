#pragma once
// The box a navigation build covers; geometry outside it is ignored.
#include "engine/math/Math.h"

namespace engine {

struct NavMeshBounds {
  Vec3 center{0.0f};
  /// Full extents, world units; every component must be positive.
  Vec3 size{80.0f, 20.0f, 80.0f};

  Vec3 Min() const { return center - size * 0.5f; }
  Vec3 Max() const { return center + size * 0.5f; }
};

}  // namespace engine
