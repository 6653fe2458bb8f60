#pragma once
// A solid tile: fighters stand on its collider, and while it stands it is walkable
// ground of the navigation mesh (or "about to fall" ground while its ring flashes).
// Switched off, its collider goes and fighters fall through.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/level/base/INavMeshObj.h"
#include "game/level/platform/BasePlatform.h"

namespace Kelvash::Level {

class GroundPlatform : public BasePlatform, public INavMeshObj {
 public:
  /// The tile's solid shape (a box or mesh collider); unset: the first box
  /// collider on the object or its children when the object wakes.
  engine::Ref<engine::Collider> Collider;

  bool IsActive() const override { return _isActive; }
  /// Active in the hierarchy, standing and with a collider.
  bool ExistsNavMeshBuild() const override;
  /// The collider's shape in area 0 (walkable) when `isWalk`, else area 4 (about to
  /// fall). A tile without a collider gives an empty (zero-sized) box.
  engine::NavMeshBuildSource GetNavMeshBuildSource(bool isWalk) const override;

  void SetDefault() override;
  void Deactivate() override;

 protected:
  void Awake() override;

 private:
  bool _isActive = false;
};

}  // namespace Kelvash::Level
