#include "engine/navigation/BuiltNavMesh.h"

#include <DetourAlloc.h>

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

bool BuiltNavMesh::SamplePosition(Vec3 position, float maxDistance, const dtQueryFilter& filter, NavMeshHit& hit) {
  hit = NavMeshHit{};
  if (!_query || !(maxDistance >= 0.0f)) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  Vec3 nearest{0.0f};
  if (dtStatusFailed(_query->findNearestPoly(&position.x, extents, &filter, &ref, &nearest.x)) || ref == 0)
    return false;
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
  if (dtStatusFailed(_query->findNearestPoly(&source.x, &endpointExtents.x, &filter, &startRef, &start.x)) ||
      startRef == 0)
    return path.status;
  if (dtStatusFailed(_query->findNearestPoly(&target.x, &endpointExtents.x, &filter, &endRef, &end.x)) ||
      endRef == 0)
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
