#include "engine/navigation/BuiltNavMesh.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine::navigation_detail {

BuiltNavMesh::~BuiltNavMesh() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

bool BuiltNavMesh::Init(const dtNavMeshParams& params, std::vector<TileData>& tiles, std::string& error) {
  auto freeRest = [&](size_t from) {
    for (size_t i = from; i < tiles.size(); ++i) dtFree(tiles[i].data);
    tiles.clear();
  };
  _mesh = dtAllocNavMesh();
  if (!_mesh || dtStatusFailed(_mesh->init(&params))) {
    freeRest(0);
    error = "could not set up the navigation mesh";
    return false;
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    // With DT_TILE_FREE_DATA the mesh owns a tile's data once it is added.
    if (dtStatusFailed(_mesh->addTile(tiles[i].data, tiles[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tiles[i].data);
      freeRest(i + 1);
      error = "Detour rejected a navigation tile";
      return false;
    }
    const dtMeshHeader* header = reinterpret_cast<const dtMeshHeader*>(tiles[i].data);
    _polygonCount += header->polyCount;
  }
  tiles.clear();
  _query = dtAllocNavMeshQuery();
  if (!_query || dtStatusFailed(_query->init(_mesh, kMaxNodes))) {
    error = "could not set up the navigation query";
    return false;
  }
  return true;
}

int BuiltNavMesh::AreaOf(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  _mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  return poly->getArea();
}

// Detour picks the polygon whose nearest point is nearest by its measure: the
// squared distance, or for a polygon right below or above the point the height
// difference less the climb, squared. Every polygon of the whole box that the
// narrow column (the box's full height) leaves out has bounds, as Detour
// quantizes them, that miss the column across, so its nearest point lies more
// than the column's half width away sideways and its measure is above that
// squared. A column winner measuring less is therefore the box's winner too:
// the column's polygons come in the box's order (tiles row by row, each tile's
// tree in array order), so among equals the same one comes first.
bool BuiltNavMesh::FindNearestPoly(const Vec3& center, const float extents[3], const dtQueryFilter& filter,
                                   dtPolyRef& ref, Vec3& nearest) const {
  // Room for float rounding in Detour's quantizing and in the measure (units).
  constexpr float kRounding = 1e-3f;
  ref = 0;
  const float halfWidth = std::min(extents[0], extents[2]) * kColumnShare;
  if (halfWidth > kRounding) {
    const float column[3] = {halfWidth, extents[1], halfWidth};
    bool over = false;
    Vec3 point{0.0f};
    if (dtStatusSucceed(_query->findNearestPoly(&center.x, column, &filter, &ref, &point.x, &over)) && ref != 0) {
      const Vec3 diff = center - point;
      // Over the polygon the measure is at most the height difference squared.
      const float bound = over ? diff.y * diff.y : glm::dot(diff, diff);
      const float sure = halfWidth - kRounding;
      if (bound < sure * sure) {
        nearest = point;
        return true;
      }
    }
    ref = 0;
  }
  return dtStatusSucceed(_query->findNearestPoly(&center.x, extents, &filter, &ref, &nearest.x)) && ref != 0;
}

bool BuiltNavMesh::SamplePosition(Vec3 position, float maxDistance, const dtQueryFilter& filter, NavMeshHit& hit) {
  hit = NavMeshHit{};
  if (!_query || !(maxDistance >= 0.0f)) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  Vec3 nearest{0.0f};
  if (!FindNearestPoly(position, extents, filter, ref, nearest)) return false;
  // The search is a box; the promise is a sphere.
  float distance = glm::length(nearest - position);
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.distance = distance;
  hit.mask = 1 << AreaOf(ref);
  hit.hit = true;
  return true;
}

NavMeshPathStatus BuiltNavMesh::CalculatePath(Vec3 source, Vec3 target, Vec3 endpointExtents,
                                              const dtQueryFilter& filter, NavMeshPath& path) {
  path.Clear();
  if (!_query) return path.status;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start{0.0f}, end{0.0f};
  if (!FindNearestPoly(source, &endpointExtents.x, filter, startRef, start) ||
      !FindNearestPoly(target, &endpointExtents.x, filter, endRef, end))
    return path.status;

  int polyCount = 0;
  dtStatus status =
      _query->findPath(startRef, endRef, &start.x, &end.x, &filter, _pathPolys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return path.status;

  bool partial = _pathPolys[polyCount - 1] != endRef;
  if (partial) {
    // Aim at the point of the last reachable polygon nearest to the requested end.
    Vec3 closest{0.0f};
    if (dtStatusSucceed(_query->closestPointOnPoly(_pathPolys[polyCount - 1], &end.x, &closest.x, nullptr)))
      end = closest;
  }

  int cornerCount = 0;
  status = _query->findStraightPath(&start.x, &end.x, _pathPolys, polyCount, _straight, nullptr, nullptr,
                                    &cornerCount, NavMeshPath::kMaxCorners, 0);
  if (dtStatusFailed(status) || cornerCount == 0) return path.status;
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;

  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(_straight[i * 3], _straight[i * 3 + 1], _straight[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return path.status;
}

}  // namespace engine::navigation_detail
