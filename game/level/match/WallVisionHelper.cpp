/*
 * Swaps a wall's shared material for the see-through one and back, with a routine as the timer.
 */
#include "game/level/match/WallVisionHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Kelvash {

void WallVisionHelper::Start() {
  _mesh = GetComponent<engine::MeshRenderer>();
  if (_mesh) _defaultMaterial = _mesh->SharedMaterial();
}

bool WallVisionHelper::IsInvisible() const {
  return _mesh && invisibleMaterial && _mesh->SharedMaterial() == invisibleMaterial;
}

void WallVisionHelper::SetInvisible() {
  if (!_mesh || !invisibleMaterial) return;
  _mesh->SetSharedMaterial(invisibleMaterial);
  // Each report restarts the wait. Without the stop, reports at 0 and 0.1 s would turn the wall
  // solid at 0.2 s instead of 0.3 s.
  StopRoutine(_returnToVisibleCoroutine);
  _returnToVisibleCoroutine = StartRoutine(ReturnToVisible());
}

engine::Routine WallVisionHelper::ReturnToVisible() {
  co_await engine::Wait::Seconds(kReturnTime);
  if (_mesh) _mesh->SetSharedMaterial(_defaultMaterial);
}

}  // namespace Kelvash
