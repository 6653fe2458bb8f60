#pragma once
// Private: one finished Detour mesh with its query object and the scratch buffers its
// queries use. Built on any thread, then queried on the main thread only, so the
// buffers are shared by all queries and nothing is allocated per query.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine::navigation_detail {

class BuiltNavMesh {
 public:
  /// A* node pool of the query object: enough for a path across a full arena.
  static constexpr int kMaxNodes = 2048;
  static constexpr int kMaxPathPolys = 256;
  /// Share of a search box's half width that a nearest-polygon search looks
  /// within first (a column of the box's full height) before the whole box.
  static constexpr float kColumnShare = 0.3f;

  BuiltNavMesh() = default;
  ~BuiltNavMesh();
  BuiltNavMesh(const BuiltNavMesh&) = delete;
  BuiltNavMesh& operator=(const BuiltNavMesh&) = delete;

  struct TileData {
    unsigned char* data = nullptr;  // from dtCreateNavMeshData
    int size = 0;
  };
  /// Takes ownership of every tile's data whatever the outcome.
  bool Init(const dtNavMeshParams& params, std::vector<TileData>& tiles, std::string& error);

  bool IsEmpty() const { return _polygonCount == 0; }
  int PolygonCount() const { return _polygonCount; }

  bool SamplePosition(Vec3 position, float maxDistance, const dtQueryFilter& filter, NavMeshHit& hit);
  /// `endpointExtents`: half size of the box searched around start and end for the mesh.
  NavMeshPathStatus CalculatePath(Vec3 source, Vec3 target, Vec3 endpointExtents, const dtQueryFilter& filter,
                                  NavMeshPath& path);

 private:
  int AreaOf(dtPolyRef ref) const;
  /// Detour's findNearestPoly over the box `center` +- `extents`, with the same
  /// answer, for less when the nearest polygon is close (see the source).
  bool FindNearestPoly(const Vec3& center, const float extents[3], const dtQueryFilter& filter, dtPolyRef& ref,
                       Vec3& nearest) const;

  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  int _polygonCount = 0;
  dtPolyRef _pathPolys[kMaxPathPolys];
  float _straight[NavMeshPath::kMaxCorners * 3];
};

}  // namespace engine::navigation_detail
