/*
 * Shared behaviour of obstacles: a standing flag, a delayed disappearance and a box for the
 * navigation mesh. The flag and the object's active state change together in Restore and Vanish,
 * and both decide whether the box counts in a mesh build.
 */
#include "game/level/obstacle/BaseLet.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/platform/ColliderNavSource.h"

namespace Kelvash::Level {

engine::Vec3 BaseLet::GetPosition() const {
  if (engine::Transform* pivot = Pivot.Get()) return pivot->Position();
  return GetTransform().Position();
}

void BaseLet::StandUp(engine::Ref<engine::BoxCollider>& box) {
  _isActive = true;
  // A box that is already assigned is kept; the search only fills an empty reference.
  if (!box) box = GetComponentInChildren<engine::BoxCollider>(true);
}

void BaseLet::Restore() {
  GetGameObject().SetActive(true);
  _isActive = true;
}

void BaseLet::StartVanish(float time) { StartRoutine(Vanish(time)); }

engine::Routine BaseLet::Vanish(float time) {
  co_await engine::Wait::Seconds(time);
  _isActive = false;
  GetGameObject().SetActive(false);
}

bool BaseLet::BoxExistsNavMeshBuild(const engine::Ref<engine::BoxCollider>& box) const {
  // A switched-off parent also takes the obstacle out of the mesh, even while its own flag is
  // still set.
  return GetGameObject().ActiveInHierarchy() && _isActive && box.Get() != nullptr;
}

engine::NavMeshBuildSource BaseLet::BoxNavSource(const engine::Ref<engine::BoxCollider>& box) {
  if (const engine::BoxCollider* collider = box.Get())
    return BoxColliderSource(*collider, engine::NavMeshAreas::NotWalkable);
  return engine::NavMeshBuildSource::Box(engine::Mat4(1.0f), engine::Vec3(0.0f), engine::NavMeshAreas::NotWalkable);
}

}  // namespace Kelvash::Level
