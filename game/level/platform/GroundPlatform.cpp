/*
 * Keeps a tile's collider and its standing flag in step: SetDefault turns both on, Deactivate
 * turns both off, and the navigation queries read the result. The base class's destruction routine
 * calls Deactivate between the flash and the sinking.
 */
#include "game/level/platform/GroundPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/platform/ColliderNavSource.h"

namespace Kelvash::Level {

void GroundPlatform::Awake() {
  BasePlatform::Awake();
  if (!Collider) Collider = GetComponentInChildren<engine::BoxCollider>(true);
  _isActive = true;
}

void GroundPlatform::SetDefault() {
  BasePlatform::SetDefault();
  _isActive = true;
  if (engine::Collider* collider = Collider.Get()) collider->SetEnabled(true);
}

void GroundPlatform::Deactivate() {
  _isActive = false;
  if (engine::Collider* collider = Collider.Get()) collider->SetEnabled(false);
}

bool GroundPlatform::ExistsNavMeshBuild() const {
  // The flag is needed beside the active check, because a sinking tile's object is still active.
  return GetGameObject().ActiveInHierarchy() && _isActive && Collider.Get() != nullptr;
}

engine::NavMeshBuildSource GroundPlatform::GetNavMeshBuildSource(bool isWalk) const {
  const int area = isWalk ? engine::NavMeshAreas::Walkable : engine::NavMeshAreas::AboutToFall;
  if (const engine::Collider* collider = Collider.Get())
    if (auto source = ColliderNavSource(*collider, area)) return *source;
  // Also reached when the collider's shape has no navigation source.
  return engine::NavMeshBuildSource::Box(engine::Mat4(1.0f), engine::Vec3(0.0f), area);
}

}  // namespace Kelvash::Level
