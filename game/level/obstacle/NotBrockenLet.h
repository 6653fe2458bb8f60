#pragma once
// An unbreakable obstacle (a rock, a pillar, a wall): it goes only with its ring.
#include "engine/physics/BoxCollider.h"
#include "game/level/obstacle/BaseLet.h"

namespace Kelvash::Level {

class NotBrockenLet final : public BaseLet {
 public:
  /// The solid box; unset: the first box collider on the object or its children.
  engine::Ref<engine::BoxCollider> Collider;

  void SetDefault() override { Restore(); }
  void SetAnimDestroy(float time) override { StartVanish(time); }
  engine::NavMeshBuildSource GetNavMeshBuildSource(bool /*isWalk*/) const override { return BoxNavSource(Collider); }
  bool ExistsNavMeshBuild() const override { return BoxExistsNavMeshBuild(Collider); }

 protected:
  void Awake() override { StandUp(Collider); }
};

}  // namespace Kelvash::Level
