/*
 * Measures how far its object moved since the last update and keeps a smoothed value for whoever
 * asks.
 */
#include "game/level/platform/MovePlatform.h"

#include "engine/core/Transform.h"
#include "framework/time_management/UpdatableExtensions.h"

namespace Kelvash::Level {

engine::Vec3 MovePlatform::GetPointVelocity(engine::Vec3 /*point*/) { return _moveVelocity; }

// Without this the first update would count the distance from the world origin as movement.
void MovePlatform::Start() { _previosPos = GetTransform().Position(); }

void MovePlatform::OnEnable() { Torvane::TimeManagement::EnableUpdates(this); }

void MovePlatform::OnDisable() { Torvane::TimeManagement::DisableUpdates(this); }

void MovePlatform::OnUpdate() {
  const engine::Vec3 position = GetTransform().Position();
  // From rest, a steady 1 unit per frame reads 0.2, then 0.36, then 0.488.
  _moveVelocity += (position - _previosPos - _moveVelocity) * kSmoothing;
  _previosPos = position;
}

}  // namespace Kelvash::Level
