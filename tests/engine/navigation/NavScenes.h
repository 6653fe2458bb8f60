#pragma once
// Small arenas for the navigation tests: floors of boxes whose tops are at y = 0.
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"

namespace nav_test {

using engine::Vec3;

engine::Mat4 Pose(Vec3 centre, float yawDegrees = 0.0f);
/// A box resting on the floor (bottom at y = 0), or a floor slab (top at y = 0).
engine::NavMeshBuildSource BoxOnFloor(Vec3 centreXZ, Vec3 size, int area, float yawDegrees = 0.0f);
engine::NavMeshBuildSource FloorSlab(float minX, float maxX, float minZ, float maxZ, int area = 0);
/// columns x rows square tiles of `pitch`, centred on the origin; tile (c, r) at index r * columns + c.
std::vector<engine::NavMeshBuildSource> TileGrid(int columns, int rows, float pitch);

engine::NavMeshBounds ArenaBounds(float size = 24.0f);

/// Length of the polyline through the corners.
float PathLength(const std::vector<Vec3>& corners);
/// Whether any point of the polyline (sampled every 5 cm) passes within `margin` of the
/// box's footprint; a negative margin asks whether it enters the footprint shrunk by it.
bool PathTouchesFootprint(const std::vector<Vec3>& corners, const engine::NavMeshBuildSource& box, float margin);

/// "(x, z) (x, z) ..." for failure messages.
std::string Describe(const std::vector<Vec3>& corners);

/// A NavMesh with one data added, built synchronously.
struct World {
  engine::NavMesh navMesh;
  engine::NavMeshData data;
  engine::NavMeshBuildSettings settings;
  engine::NavMeshBounds bounds = ArenaBounds();

  World() { navMesh.AddNavMeshData(data); }
  bool Build(engine::NavMeshBuilder& builder, const std::vector<engine::NavMeshBuildSource>& sources) {
    return builder.UpdateNavMeshData(data, settings, sources, bounds);
  }
  engine::NavMeshPath Path(Vec3 from, Vec3 to, int mask = engine::NavMeshAreas::AllAreas) const {
    engine::NavMeshPath path;
    navMesh.CalculatePath(from, to, mask, path);
    return path;
  }
};

}  // namespace nav_test
