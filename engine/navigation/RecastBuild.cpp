/*
 * Checks the build input and builds a tiled navigation mesh from it. BuildNavMesh derives one
 * Recast config for the whole bounds, picks a tile grid, and gathers all sources into one triangle
 * list that the tile jobs read together. The calling thread and its helpers take jobs from an
 * atomic counter, and each result stays in its own job until the threads are joined. The finished
 * tiles then go to one Detour mesh, or are freed if a tile failed. BuildNavMesh does not call
 * ValidateBuildInput itself.
 */
#include "engine/navigation/RecastBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/RecastTile.h"
#include "engine/navigation/SourceGeometry.h"

namespace engine::navigation_detail {

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

void ValidateBuildInput(const NavMeshBuildSettings& s, std::span<const NavMeshBuildSource> sources,
                        const NavMeshBounds& bounds) {
  // The climb test is written as a negated >= so that NaN fails it too; a climb of exactly 0 is
  // allowed.
  if (!Positive(s.voxelSize) || !Positive(s.voxelHeight) || !Positive(s.agentRadius) ||
      !Positive(s.agentHeight) || !(s.agentClimb >= 0.0f) || !(s.agentSlope > 0.0f && s.agentSlope < 90.0f))
    throw std::invalid_argument("navigation build settings: sizes must be positive and the slope in (0, 90)");
  if (!Positive(bounds.size.x) || !Positive(bounds.size.y) || !Positive(bounds.size.z))
    throw std::invalid_argument("navigation build bounds: size must be positive");
  // Recast stores span heights in 13 bits, so a column ends at 8191 voxels; 8000 stays below that.
  if (bounds.size.y / s.voxelHeight > 8000.0f)
    throw std::invalid_argument("navigation build bounds: too many voxels high; use taller voxels");
  if (!Positive(s.tileSize) || std::ceil(bounds.size.x / s.tileSize) * std::ceil(bounds.size.z / s.tileSize) > 1024.0f)
    throw std::invalid_argument("navigation build settings: at most 1024 tiles; use a larger tile size");
  for (const NavMeshBuildSource& src : sources) {
    if (src.area < 0 || src.area >= NavMeshAreas::Count)
      throw std::invalid_argument("navigation build source: area must be 0..15");
    if (src.shape == NavMeshSourceShape::Mesh && !src.mesh)
      throw std::invalid_argument("navigation build source: mesh source without a mesh");
  }
}

namespace {

// Smallest number of bits that can number v items: 1 gives 0, 5 gives 3, 8 gives 3.
int CeilPow2Bits(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

}  // namespace

std::unique_ptr<BuiltNavMesh> BuildNavMesh(const NavMeshBuildSettings& settings,
                                           std::span<const NavMeshBuildSource> sources,
                                           const NavMeshBounds& bounds, std::string& error) {
  rcConfig cfg = MakeConfig(settings, bounds);
  // Square tiles near the wanted size that divide the longer side evenly, so the tiles
  // stop at the bounds (give or take a voxel per tile).
  const int longSide = std::max(cfg.width, cfg.height);
  const int wanted = std::max(8, static_cast<int>(std::ceil(settings.tileSize / cfg.cs)));
  // Rounds up twice. With longSide 250 and wanted 100, perSide is 3 and the tile size becomes 84,
  // so three tiles cover 252 voxels, two more than needed.
  const int perSide = std::max(1, (longSide + wanted - 1) / wanted);
  cfg.tileSize = std::max(8, (longSide + perSide - 1) / perSide);
  // The border must be wider than the agent radius, because erosion at a tile's edge has to see
  // the obstacles just beyond it.
  cfg.borderSize = cfg.walkableRadius + 3;
  const float tileWorld = cfg.tileSize * cfg.cs;
  const int tilesX = std::max(1, (cfg.width + cfg.tileSize - 1) / cfg.tileSize);
  const int tilesZ = std::max(1, (cfg.height + cfg.tileSize - 1) / cfg.tileSize);

  // One triangle soup for all tiles; Recast skips triangles outside a tile quickly.
  std::vector<float> verts;
  std::vector<unsigned char> areas;
  // A box gives 12 triangles of 9 floats each; mesh sources can grow the vectors past this first
  // guess.
  verts.reserve(sources.size() * 12 * 9);
  areas.reserve(sources.size() * 12);
  for (const NavMeshBuildSource& s : sources) AppendTriangles(s, cfg.walkableSlopeAngle, verts, areas);

  std::vector<TileJob> jobs(static_cast<size_t>(tilesX * tilesZ));
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      jobs[z * tilesX + x].x = x;
      jobs[z * tilesX + x].z = z;
    }
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands out each index once, so no two threads write the same job, and the captured
    // inputs are just read.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) BuildTile(settings, cfg, sources, verts, areas, jobs[i]);
  };
  // The count includes the calling thread, so 4 starts three helpers. The grid has at least one
  // tile, which keeps the clamp range valid.
  const int threads = std::clamp(settings.buildThreads, 1, static_cast<int>(jobs.size()));
  std::vector<std::thread> helpers;
  for (int i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers; the calling thread still builds every tile left
    }
  }
  work();
  // Joining comes before the jobs are read, and a std::thread destroyed while still joinable would
  // end the program.
  for (std::thread& t : helpers) t.join();

  std::vector<BuiltNavMesh::TileData> tiles;
  for (TileJob& job : jobs) {
    if (job.error.empty() && job.data.data) tiles.push_back(job.data);
    // Jobs are scanned in grid order, so the message kept does not depend on which thread finished
    // first. The caller must pass `error` in empty, since leftover text counts as a failure below.
    if (!job.error.empty() && error.empty()) error = job.error;
  }
  auto result = std::make_unique<BuiltNavMesh>();
  if (!error.empty()) {
    // The tile buffers are raw Detour allocations, so the good tiles must be freed by hand when
    // another one failed.
    for (auto& t : tiles) dtFree(t.data);
    return nullptr;
  }
  if (tiles.empty()) return result;  // nothing walkable anywhere

  dtNavMeshParams params{};
  rcVcopy(params.orig, cfg.bmin);
  params.tileWidth = tileWorld;
  // In Detour tileHeight is the tile's extent along z, not its vertical size.
  params.tileHeight = tileWorld;
  params.maxTiles = tilesX * tilesZ;
  // Polygon references have 22 bits for tile and polygon together.
  params.maxPolys = 1 << (22 - CeilPow2Bits(params.maxTiles));
  if (!result->Init(params, tiles, error)) return nullptr;
  return result;
}

}  // namespace engine::navigation_detail
