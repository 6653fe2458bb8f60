/*
 * Works in the late update: takes the target's position, raises it to a floor fixed in Start, adds
 * the offset and eases the camera towards that point. Without a target the camera stays where it
 * is.
 */
#include "game/character/FollowCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"

namespace Kelvash::Character {

using namespace engine;

FollowCamera::FollowCamera() { ReceiveEngineUpdates(EngineUpdates::Late); }

void FollowCamera::Start() {
  if (GameObject* t = _target.Get()) _floorY = t->GetTransform().Position().y - 3.0f;
  Snap();
}

void FollowCamera::Snap() {
  GameObject* t = _target.Get();
  if (!t) return;
  const Vec3 focus = t->GetTransform().Position();
  GetTransform().SetPosition(focus + _offset);
  GetTransform().SetRotation(Rotation::LookRotation(-_offset, Vector3::Up));
}

void FollowCamera::LateUpdate() {
  GameObject* t = _target.Get();
  if (!t) return;
  Vec3 focus = t->GetTransform().Position();
  // A fighter falling out of the arena is watched from above, not chased down.
  focus.y = std::max(focus.y, _floorY);
  const Vec3 wanted = focus + _offset;
  // Unscaled time keeps the easing going while the game is slowed; sharpness 6 at 0.02 s closes
  // 0.12 of the gap, and the clamp stops a long frame from overshooting.
  const float k = _sharpness > 0.0f ? Mathf::Clamp01(_sharpness * Time::UnscaledDeltaTime()) : 1.0f;
  GetTransform().SetPosition(Vec::Lerp(GetTransform().Position(), wanted, k));
  GetTransform().SetRotation(Rotation::LookRotation(-_offset, Vector3::Up));
}

}  // namespace Kelvash::Character
