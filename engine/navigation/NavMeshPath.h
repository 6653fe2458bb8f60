#pragma once
// The answer of a path query: a status and the corner points to walk through, from the
// start to the end. The caller owns it and reuses it; the corner buffer is reserved
// once so that queries do not allocate.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class NavMeshPathStatus : uint8_t {
  /// The corners reach the requested end.
  Complete,
  /// The end cannot be reached; the corners lead to the reachable point nearest to it.
  Partial,
  /// No path: start or end is off the mesh, or the mesh is empty. Corners are cleared.
  None,
};

struct NavMeshPath {
  /// Corners kept at most; longer paths are cut and reported partial.
  static constexpr int kMaxCorners = 256;

  NavMeshPath() { corners.reserve(kMaxCorners); }

  NavMeshPathStatus status = NavMeshPathStatus::None;
  /// First corner is the start (on the mesh), last is the end or the nearest reachable point.
  std::vector<Vec3> corners;

  bool Found() const { return status != NavMeshPathStatus::None; }
  void Clear() {
    status = NavMeshPathStatus::None;
    corners.clear();
  }
};

}  // namespace engine
