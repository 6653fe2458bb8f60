#pragma once
// An axis-aligned box in world space, by centre and half-size.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0.0f};
  /// Half the size on each axis.
  Vec3 extents{0.0f};

  Bounds() = default;
  Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}

  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  void SetMinMax(Vec3 min, Vec3 max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
  }
  void Encapsulate(Vec3 p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  bool Contains(Vec3 p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
};

}  // namespace engine
