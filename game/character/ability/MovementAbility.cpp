/*
 * Turns steering events into rigid body velocity once per frame. Initialize caches the body and
 * sibling abilities and subscribes to the input; OnMoveDirection stores the latest direction, and
 * OnUpdate consumes and clears it. Updates run only between OnActivated and OnDeactivated.
 */
#include "game/character/ability/MovementAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/IPlatform.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/HealthAbility.h"

namespace Kelvash::Character::Ability {

using namespace engine;

engine::Transform* MovementAbility::Transform() const {
  PhysicsCharacter* body = Unit() ? Unit()->PhysicsCharacter() : nullptr;
  return body ? &body->GetTransform() : nullptr;
}

engine::CapsuleCollider* MovementAbility::CapsuleCollider() const {
  PhysicsCharacter* body = Unit() ? Unit()->PhysicsCharacter() : nullptr;
  return body ? body->CapsuleCollider() : nullptr;
}

void MovementAbility::Initialize() {
  Ability<CharacterUnit>::Initialize();
  // Unit() is dereferenced unchecked, so the unit must be set by now; a missing body only leaves
  // the cached pointers null.
  if (PhysicsCharacter* body = Unit()->PhysicsCharacter()) {
    _rigidbody = body->Rigidbody();
    _cachedTransform = &body->GetTransform();
    // An inactive fighter is not moved by physics.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
  }
  _inputAbility = GetAbility<BaseInput>();
  if (_inputAbility) _inputAbility->OnMoveDirection.Add<&MovementAbility::OnMoveDirection>(this);
  _characterAnimatorAbility = GetAbility<CharacterAnimatorAbility>();
  _healthAbility = GetAbility<HealthAbility>();
}

void MovementAbility::OnActivated() {
  if (_rigidbody) _rigidbody->SetIsKinematic(false);
  Torvane::TimeManagement::EnableUpdates(this);
}

void MovementAbility::OnDeactivated() {
  Torvane::TimeManagement::DisableUpdates(this);
  // With updates disabled, OnUpdate can no longer bring the walk animation back to zero.
  if (_characterAnimatorAbility) _characterAnimatorAbility->SetMoveAnimation(0.0f);
}

void MovementAbility::OnMoveDirection(Vec3 direction) {
  // Only longer vectors are shortened: (3, 0, 4) becomes (0.6, 0, 0.8), while (0.3, 0, 0.4) is
  // stored unchanged.
  if (Vec::SqrMagnitude(direction) > 1.0f) direction = Vec::Normalized(direction);
  _moveDirection = direction;
}

void MovementAbility::OnUpdate() {
  const float dt = Time::DeltaTime();
  // A zero frame time must leave before the division by dt below. The stored direction then
  // survives for the next frame.
  if (dt == 0.0f || !_rigidbody) return;

  const Vec3 dir = Vec::Normalized(_moveDirection);
  const Vec3 current = _rigidbody->Velocity();
  // Taking y from the current velocity makes the vertical difference zero, so the easing does not
  // itself disturb a fall.
  Vec3 target(_maxSpeed * dir.x, current.y, _maxSpeed * dir.z);

  if (Collider* ground = _spherecastHitInfo.GetCollider())
    if (IPlatform* platform = ground->GetComponentInParent<IPlatform>())
      target += platform->GetPointVelocity(GetTransform().Position()) / dt;

  // At dt = 1/60 the eased share is 12/60 = 0.2: from rest towards a speed of 5, one frame gives
  // 1.0 and the next 1.8. From dt = 1/12 upwards the clamp makes it reach the target in one frame.
  Vec3 next;
  if (_moveDirection != Vec3(0.0f))
    next = current + Mathf::Clamp01(dt * kAcceleration) * (target - current);
  else
    next = target;  // no input: stop dead, apart from the carry and vertical motion
  _rigidbody->SetVelocity(next);

  if (_characterAnimatorAbility) _characterAnimatorAbility->SetMoveAnimation(Vec::Magnitude(dir));
  _moveDirection = Vec3(0.0f);
}

}  // namespace Kelvash::Character::Ability
