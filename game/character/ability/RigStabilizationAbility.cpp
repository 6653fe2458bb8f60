#include "game/character/ability/RigStabilizationAbility.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/RotationAbilit.h"

namespace Kelvash::Character::Ability {

using namespace engine;

engine::Transform* RigStabilizationAbility::Transform() const {
  PhysicsCharacter* body = Unit() ? Unit()->PhysicsCharacter() : nullptr;
  return body ? &body->GetTransform() : nullptr;
}

engine::CapsuleCollider* RigStabilizationAbility::CapsuleCollider() const {
  PhysicsCharacter* body = Unit() ? Unit()->PhysicsCharacter() : nullptr;
  return body ? body->CapsuleCollider() : nullptr;
}

void RigStabilizationAbility::Initialize() {
  PhysicsCharacter* body = Unit()->PhysicsCharacter();
  _rigidbody = body ? body->Rigidbody() : nullptr;
  // Held still until the fighter comes alive.
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
}

void RigStabilizationAbility::OnActivated() {
  if (_rigidbody) _rigidbody->SetIsKinematic(false);
  Torvane::TimeManagement::EnableUpdates(this);
}

void RigStabilizationAbility::OnDeactivated() {
  Torvane::TimeManagement::DisableUpdates(this);
  // A dead (or held) body may tumble freely. The air locks stay as the last frame left them.
  if (_rigidbody) _rigidbody->SetConstraints(RigidbodyConstraints::None);
}

void RigStabilizationAbility::Stun() {
  const float end = Time::TimeSinceStart() + _knockoutDuration;
  if (end > _knockoutEndTime) _knockoutEndTime = end;
}

void RigStabilizationAbility::Lock(bool locked) {
  Torvane::UnitFramework::IAbilityBase* locks[] = {GetAbility<MovementAbility>(), GetAbility<RotationAbilit>(),
                                                   GetAbility<DashAbility>()};
  for (auto* ability : locks) {
    if (!ability) continue;
    if (locked)
      ability->AddDeactivator(this);
    else
      ability->RemoveDeactivator(this);
  }
}

void RigStabilizationAbility::OnUpdate() {
  if (!_rigidbody) return;
  if (Time::TimeSinceStart() < _knockoutEndTime) return;
  if (_isGrounded) {
    SolveYStability();
    Lock(false);
  } else {
    Lock(true);
  }
  // The body's up is a unit vector, so its height is the cosine of the tilt: no
  // angle needs working out (an arc cosine per fighter and frame).
  if (_rigidbody->GetTransform().Up().y <= kFallenUpHeight)
    if (auto* animator = GetAbility<CharacterAnimatorAbility>()) animator->SetFallenAnimation();
}

void RigStabilizationAbility::SolveYStability() {
  if (!_rigidbody) return;
  // Fixed shares per frame, whatever the frame length: the feel was tuned that way.
  _rigidbody->SetAngularVelocity(Vec::Lerp(_rigidbody->AngularVelocity(), Vec3(0.0f), kAngularDamping));
  engine::Transform& t = _rigidbody->GetTransform();
  const Quat current = t.Rotation();
  const float yaw = Rotation::Yaw(current);
  t.SetRotation(Rotation::Lerp(current, Rotation::Euler(0.0f, yaw, 0.0f), kUprightFactor));
}

}  // namespace Kelvash::Character::Ability
