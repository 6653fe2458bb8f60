#pragma once
// Anything that contributes a shape to the arena's navigation mesh.
#include "engine/navigation/NavMeshBuildSource.h"

namespace Kelvash::Level {

class INavMeshObj {
 public:
  virtual ~INavMeshObj() = default;
  virtual bool IsActive() const = 0;
  /// Whether the object contributes right now; GetNavMeshBuildSource is only asked then.
  virtual bool ExistsNavMeshBuild() const = 0;
  /// One build source; `isWalk` picks the walkable area over "about to fall" where the
  /// object distinguishes them.
  virtual engine::NavMeshBuildSource GetNavMeshBuildSource(bool isWalk) const = 0;
};

}  // namespace Kelvash::Level
