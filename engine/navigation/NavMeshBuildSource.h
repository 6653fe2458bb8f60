#pragma once
// One piece of geometry that a navigation build rasterizes: a box or a triangle mesh,
// placed in the world by a matrix and tagged with an area (see NavMeshAreas.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// Triangles in the mesh's local space. Triangles are wound clockwise seen from the
/// side that can be walked on (the game's left-handed, y-up frame), as render meshes are.
struct NavMeshSourceMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

enum class NavMeshSourceShape : uint8_t { Box, Mesh };

struct NavMeshBuildSource {
  NavMeshSourceShape shape = NavMeshSourceShape::Box;
  /// Box: centre and rotation of the box (normally unit scale). Mesh: local-to-world.
  Mat4 transform{1.0f};
  /// Box only: full extents along the box's own axes, world units.
  Vec3 size{1.0f};
  /// Mesh only. Shared and never changed after it is handed over, because an
  /// asynchronous build reads it on the worker thread.
  std::shared_ptr<const NavMeshSourceMesh> mesh;
  /// 0..15. NavMeshAreas::NotWalkable carves; every other area is walkable ground.
  int area = 0;

  static NavMeshBuildSource Box(const Mat4& transform, Vec3 size, int area) {
    NavMeshBuildSource s;
    s.shape = NavMeshSourceShape::Box;
    s.transform = transform;
    s.size = size;
    s.area = area;
    return s;
  }
  static NavMeshBuildSource Mesh(std::shared_ptr<const NavMeshSourceMesh> mesh, const Mat4& localToWorld,
                                 int area) {
    NavMeshBuildSource s;
    s.shape = NavMeshSourceShape::Mesh;
    s.transform = localToWorld;
    s.mesh = std::move(mesh);
    s.area = area;
    return s;
  }
};

}  // namespace engine
