#pragma once
// An obstacle standing on a map cell. It blocks the way (a not-walkable box in the
// navigation mesh) and vanishes when the ring of tiles under it falls: the map
// calls SetAnimDestroy with the tiles' warning time, so the obstacle goes when its
// tile stops flashing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/level/base/ILet.h"

namespace engine {
class BoxCollider;
}

namespace Kelvash::Level {

class BaseLet : public engine::Component, public ILet {
 public:
  /// Reference point; unset: the obstacle's own position.
  engine::Ref<engine::Transform> Pivot;

  /// The pivot's world position when set, else the obstacle's own.
  engine::Vec3 GetPosition() const override;
  /// Whether the obstacle is standing; only the obstacle itself changes it.
  bool IsActive() const override { return _isActive; }

  void SetDefault() override = 0;
  void SetAnimDestroy(float time) override = 0;
  engine::NavMeshBuildSource GetNavMeshBuildSource(bool isWalk) const override = 0;
  bool ExistsNavMeshBuild() const override = 0;

 protected:
  BaseLet() = default;

  void SetIsActive(bool active) { _isActive = active; }
  // What every obstacle with a solid box does; the kinds call these from their slots.
  /// Standing, with a missing box looked up on the object and its children.
  void StandUp(engine::Ref<engine::BoxCollider>& box);
  /// Switches the object on and stands again.
  void Restore();
  /// After `time` seconds: no longer standing, object off (an engine routine).
  void StartVanish(float time);
  bool BoxExistsNavMeshBuild(const engine::Ref<engine::BoxCollider>& box) const;
  /// The box in the not-walkable area whatever is asked; a zero box without one.
  static engine::NavMeshBuildSource BoxNavSource(const engine::Ref<engine::BoxCollider>& box);

 private:
  engine::Routine Vanish(float time);
  bool _isActive = false;
};

}  // namespace Kelvash::Level
