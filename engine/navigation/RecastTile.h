#pragma once
// Private: the Recast pipeline for one tile of a tiled build.
#include <Recast.h>

#include <span>
#include <string>
#include <vector>

#include "engine/navigation/BuiltNavMesh.h"
#include "engine/navigation/NavMeshBounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace engine::navigation_detail {

struct TileJob {
  int x = 0, z = 0;
  BuiltNavMesh::TileData data;
  std::string error;
};

/// Recast's configuration for the whole bounds (tile size and border left at zero).
rcConfig MakeConfig(const NavMeshBuildSettings& settings, const NavMeshBounds& bounds);

/// Builds tile (job.x, job.z) of `base` from the shared triangle soup; fills job.data
/// (null when nothing in the tile is walkable) or job.error.
void BuildTile(const NavMeshBuildSettings& settings, const rcConfig& base, std::span<const NavMeshBuildSource> sources,
               const std::vector<float>& verts, const std::vector<unsigned char>& areas, TileJob& job);

}  // namespace engine::navigation_detail
