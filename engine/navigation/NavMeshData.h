#pragma once
// The navigation data one owner keeps (a level keeps one): the mesh last built for it.
// Builds replace the mesh as a whole; an asynchronous build replaces it only when the
// builder swaps the result in on the main thread, so until then queries see the old one.
// Add it to a NavMesh to query it. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/navigation/NavMeshBounds.h"

namespace engine {

namespace navigation_detail {
struct NavMeshDataState;
}

class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  /// True before the first build and after a build that produced no walkable polygon.
  bool IsEmpty() const;
  int PolygonCount() const;
  /// How many meshes have been put in place so far (synchronous builds and swaps).
  uint64_t Version() const;
  /// Bounds and agent type of the mesh in place.
  NavMeshBounds Bounds() const;
  int AgentTypeId() const;

 private:
  friend class NavMesh;
  friend class NavMeshBuilder;
  std::shared_ptr<navigation_detail::NavMeshDataState> _state;
};

}  // namespace engine
