#pragma once
// The navigation system the game queries: the navigation data added to it, the project
// navigation settings (agent types, area costs), and nearest-point and path queries
// with area masks (bit a = area a, see NavMeshAreas.h).
//
// Queries write into caller-owned output, return a status and allocate nothing: each
// mesh carries its own query node pool and path buffers. Main thread only.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDataInstance.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
 public:
  /// Default cost of the about-to-fall area: paths over all areas still cross a falling
  /// ring when that is much shorter, but prefer solid ground.
  static constexpr float kAboutToFallCost = 4.0f;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Makes the data's mesh (now and after every rebuild) answer queries until removed
  /// or destroyed.
  NavMeshDataInstance AddNavMeshData(NavMeshData& data);
  /// Removes it and resets the handle; an unknown or reset handle is ignored.
  void RemoveNavMeshData(NavMeshDataInstance& instance);
  bool Contains(NavMeshDataInstance instance) const;

  /// Nearest point on the mesh within `maxDistance` of `sourcePosition`, on a polygon
  /// whose area is in `areaMask`. False (and `hit.hit` false) when there is none.
  bool SamplePosition(Vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const;

  /// Path from `source` to `target` over the areas in `areaMask`. Both ends are first
  /// moved to the mesh within PathEndpointExtents(); when either is too far, or the
  /// mesh is empty, the status is None. Corners are written into `path`.
  NavMeshPathStatus CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path) const;

  /// A number that changes whenever an answer of SamplePosition or CalculatePath may
  /// change: data added, removed or gone, a mesh swapped in, an area cost changed.
  /// Callers that ask the same question again and again keep the answer until then.
  uint64_t Revision() const;

  /// Cost per unit of length of an area (1 by default, kAboutToFallCost for area 4).
  float AreaCost(int area) const;
  /// `cost` must be positive; areas outside 0..15 are ignored.
  void SetAreaCost(int area, float cost);

  /// Half size of the box searched around a path's ends (default 1 x 2 x 1).
  Vec3 PathEndpointExtents() const { return _endpointExtents; }
  void SetPathEndpointExtents(Vec3 halfExtents) {
    _endpointExtents = halfExtents;
    ++_revision;
  }

  /// The build settings of an agent type, as the project set them.
  void SetBuildSettings(const NavMeshBuildSettings& settings);
  std::optional<NavMeshBuildSettings> BuildSettingsByAgentType(int agentTypeId) const;

 private:
  struct Entry {
    uint32_t id;
    std::weak_ptr<navigation_detail::NavMeshDataState> state;
  };

  struct Seen {
    uint32_t id = 0;
    uint64_t version = 0;
    bool operator==(const Seen&) const = default;
  };

  std::vector<Entry> _entries;
  mutable std::vector<Seen> _seen;  // each entry's data version at the last Revision()
  mutable uint64_t _revision = 0;
  std::vector<NavMeshBuildSettings> _agentTypes;
  std::array<float, NavMeshAreas::Count> _areaCosts{};
  Vec3 _endpointExtents{1.0f, 2.0f, 1.0f};
  mutable NavMeshPath _scratchPath;  // only used when several data are added
  uint32_t _nextId = 1;
};

}  // namespace engine
