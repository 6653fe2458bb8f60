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

/// The world box around `local` carried by the matrix `m` (an affine transform).
inline Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  // The centre moves with the matrix; half-sizes grow by the absolute rotated axes.
  Bounds b;
  b.center = Vec3(m * Vec4(local.center, 1.0f));
  b.extents = glm::abs(Vec3(m[0])) * local.extents.x + glm::abs(Vec3(m[1])) * local.extents.y +
              glm::abs(Vec3(m[2])) * local.extents.z;
  return b;
}

}  // namespace engine
