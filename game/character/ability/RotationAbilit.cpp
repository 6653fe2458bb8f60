/*
 * Turns a body a share of the way towards its steering direction. OnMoveDirection, subscribed to
 * the fighter's BaseInput during initialization, stores the latest direction, and OnUpdate passes
 * it to TurnTowards between activation and deactivation.
 */
#include "game/character/ability/RotationAbilit.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"

namespace Kelvash::Character::Ability {

using namespace engine;

void RotationAbilit::TurnTowards(engine::Transform& body, Vec3 direction, float deltaTime) {
  Vec3 facing;
  if (Vec::SqrMagnitude(direction) > 0.001f) {
    facing = Vec3(direction.x, 0.0f, direction.z);
  } else {
    const Vec3 forward = body.Forward();
    facing = Vec3(forward.x, 0.0f, forward.z);
  }
  const Quat target = Rotation::LookRotation(facing, Vector3::Up);
  // At 60 frames a second the share is 12 / 60 = 0.2, so a 90 degree turn closes by 18 degrees in
  // the first frame and 14.4 in the next.
  body.SetLocalRotation(Rotation::Slerp(body.Rotation(), target, deltaTime * kTurnRate));
}

void RotationAbilit::Initialize() {
  Ability<CharacterUnit>::Initialize();
  // Without a physics body the transform stays null and OnUpdate does nothing.
  if (PhysicsCharacter* body = Unit()->PhysicsCharacter()) _cachedTransform = &body->GetTransform();
  if (BaseInput* input = GetAbility<BaseInput>()) input->OnMoveDirection.Add<&RotationAbilit::OnMoveDirection>(this);
}

void RotationAbilit::OnActivated() { Torvane::TimeManagement::EnableUpdates(this); }
void RotationAbilit::OnDeactivated() { Torvane::TimeManagement::DisableUpdates(this); }

void RotationAbilit::OnMoveDirection(Vec3 direction) {
  // Shorter directions keep their length; only those above 1 are scaled down.
  if (Vec::SqrMagnitude(direction) > 1.0f) direction = Vec::Normalized(direction);
  _moveDirection = direction;
}

void RotationAbilit::OnUpdate() {
  const float dt = Time::DeltaTime();
  if (dt == 0.0f || !_cachedTransform) return;
  Vec3 v = _moveDirection;
  if (Vec::SqrMagnitude(v) > 1.0f) v = Vec::Normalized(v);
  TurnTowards(*_cachedTransform, v, dt);
}

}  // namespace Kelvash::Character::Ability
