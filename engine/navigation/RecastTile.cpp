/*
 * Turns agent and voxel settings into a Recast config and runs Recast's steps for one tile at a
 * time. A tile goes from triangles to a voxel heightfield, then to a compact heightfield where
 * areas are carved, eroded and painted, then to regions, contours, polygons and at last a Detour
 * data block. The order matters: solid boxes must be carved before erosion and other areas painted
 * after it. BuildTile writes its result into its own job and leaves the shared config and
 * triangles untouched, so tiles can be built in parallel.
 */
#include "engine/navigation/RecastTile.h"

#include <DetourNavMeshBuilder.h>

#include <cmath>

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/SourceGeometry.h"

namespace engine::navigation_detail {

namespace {

// Recast reports failures through its context log; keep the last error for the caller.
class BuildContext : public rcContext {
 public:
  // The base class starts with logging and timers on; logging must stay on for doLog to be called,
  // while the timers are not used.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
  }
};

// The pointer type picks the matching Recast free function, so an early return from any step
// releases what was allocated up to then.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Paints `recastArea` on the walkable spans inside a box's footprint and height range.
void MarkBoxes(BuildContext& ctx, std::span<const NavMeshBuildSource> sources, bool solid, float below,
               float above, rcCompactHeightfield& chf) {
  for (const NavMeshBuildSource& s : sources) {
    if (s.shape != NavMeshSourceShape::Box) continue;
    const bool isSolid = s.area == NavMeshAreas::NotWalkable;
    // The solid pass takes NotWalkable boxes. The other pass takes the rest except Walkable ones,
    // whose faces were already rasterized with that area.
    if (isSolid != solid || (!solid && s.area == NavMeshAreas::Walkable)) continue;
    float outline[8 * 3];
    float minY = 0.0f, maxY = 0.0f;
    int n = BoxFootprint(s, outline, minY, maxY);
    if (n < 3) continue;
    // Recast leaves spans that are already null alone, so painting cannot bring back carved or
    // eroded ground. Where painted boxes overlap, the later source wins.
    rcMarkConvexPolyArea(&ctx, outline, n, minY - below, maxY + above, RecastAreaOf(s.area), chf);
  }
}

}  // namespace

rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavMeshBounds& bounds) {
  rcConfig cfg{};
  cfg.cs = s.voxelSize;
  cfg.ch = s.voxelHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Rounding goes against the agent each time, so the mesh never promises more room than there is.
  // With voxels of 0.3, a height of 2.0 becomes 7, a climb of 0.5 becomes 1 and a radius of 0.5
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  const float cellArea = cfg.cs * cfg.cs;
  // Areas come in world units squared and Recast counts cells: 2.0 with a voxel size of 0.5 is 2.0
  // / 0.25 = 8 cells. Negative values count as 0.
  cfg.minRegionArea = static_cast<int>(std::lround(std::max(0.0f, s.minRegionArea) / cellArea));
  cfg.mergeRegionArea = static_cast<int>(std::lround(std::max(0.0f, s.mergeRegionArea) / cellArea));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Height detail is sampled every six voxels and may stray from the surface by one voxel height.
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  Vec3 mn = bounds.Min(), mx = bounds.Max();
  rcVcopy(cfg.bmin, &mn.x);
  rcVcopy(cfg.bmax, &mx.x);
  // This grid covers the whole bounds; BuildTile replaces width and height with those of its own
  // tile.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// One tile: the full Recast pipeline on the tile's box grown by a border, so that tiles
// meet cleanly; Detour links neighbouring tiles afterwards.
void BuildTile(const NavMeshBuildSettings& settings, const rcConfig& base, std::span<const NavMeshBuildSource> sources,
               const std::vector<float>& verts, const std::vector<unsigned char>& areas, TileJob& job) {
  BuildContext ctx;
  rcConfig cfg = base;
  const float tileWorld = cfg.tileSize * cfg.cs;
  // With origin 0, voxel size 0.5, 64 voxels per tile and a border of 4, tile 1 runs from 32 - 2 =
  // 30 to 64 + 2 = 66. That is 36 units, matching the width of 72 voxels set below. The vertical
  // range stays that of the whole bounds.
  cfg.bmin[0] = base.bmin[0] + job.x * tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmin[2] = base.bmin[2] + job.z * tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = base.bmin[0] + (job.x + 1) * tileWorld + cfg.borderSize * cfg.cs;
  cfg.bmax[2] = base.bmin[2] + (job.z + 1) * tileWorld + cfg.borderSize * cfg.cs;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  auto fail = [&](const char* step) {
    job.error = std::string("navigation build failed at ") + step;
    if (!ctx.lastError.empty()) job.error += ": " + ctx.lastError;
  };

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  // Without triangles the heightfield stays empty, and the build ends at the contour check as an
  // empty tile, not as a failure.
  if (!areas.empty() && !rcRasterizeTriangles(&ctx, verts.data(), areas.data(), static_cast<int>(areas.size()),
                                              *solid, cfg.walkableClimb))
    return fail("rasterization");

  // This filter can make spans walkable again, so it has to run before the ledge filter, whose
  // result it would otherwise undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact heightfield");
  // The later steps work from the compact heightfield, so the larger one is dropped early to keep
  // memory down while several tiles are built at once.
  solid.reset();

  // Solid boxes carve their whole footprint before erosion, so the agent radius is kept
  // around them too. Rasterizing alone is not enough: a box lower than the climb merges
  // into the floor under it and the floor's walkable flag would win.
  const float climb = cfg.walkableClimb * cfg.ch;
  // The height range is widened by one climb both ways: a box from y 1 to 3 with a climb of 0.4
  // carves spans from 0.6 to 3.4.
  MarkBoxes(ctx, sources, true, climb, climb, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
  // Other areas only relabel ground that is left; they do not push the agent away.
  MarkBoxes(ctx, sources, false, 0.0f, climb, *chf);

  // Regions are grown from the distance field, so it must exist first, and it must see the final
  // areas.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  // Cells in the border get no walkable region. They have done their work in filtering and
  // erosion, and polygons end at the tile's own edge.
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  // Both job.data and job.error stay empty here, which BuildNavMesh reads as a tile to leave out.
  if (contours->nconts == 0) return;  // nothing walkable in this tile

  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return fail("polygons");
  if (poly->npolys == 0) return;
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("detail mesh");

  for (int i = 0; i < poly->npolys; ++i) {
    int area = AreaOfRecast(poly->areas[i]);
    poly->areas[i] = static_cast<unsigned char>(area);
    // Each area gets its own flag bit, so a query filter can choose areas by mask: area 3 is
    // stored by Recast as 4, comes back as 3 and gets flag 8. The 16 bits of a flag suffice for
    // areas 0 to 15.
    poly->flags[i] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour wants world units here, not voxels. The climb is the rounded-down voxel value, so
  // linking uses the same step height as the voxel filters.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = climb;
  params.tileX = job.x;
  params.tileY = job.z;
  params.tileLayer = 0;
  // Recast has already taken the border off these bounds and the vertices are relative to them, so
  // cfg.bmin would shift the tile.
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Detour allocates the buffer, and the job's holder must release it with dtFree. The call also
  // fails when the vertices no longer fit 16-bit indices.
  if (!dtCreateNavMeshData(&params, &job.data.data, &job.data.size))
    job.error = "navigation build failed at Detour data (too many vertices in one tile?)";
}

}  // namespace engine::navigation_detail
