#include "game/character/PhysicsCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Kelvash::Character {

engine::Rigidbody* PhysicsCharacter::Rigidbody() const {
  if (!_rigidbody) FillMissing();
  return _rigidbody;
}
engine::CapsuleCollider* PhysicsCharacter::CapsuleCollider() const {
  if (!_capsuleCollider) FillMissing();
  return _capsuleCollider;
}
engine::SphereCollider* PhysicsCharacter::SphereCollider() const {
  if (!_sphereCollider) FillMissing();
  return _sphereCollider;
}

void PhysicsCharacter::Awake() { FillMissing(); }

void PhysicsCharacter::FillMissing() const {
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
  if (!_capsuleCollider) _capsuleCollider = GetComponent<engine::CapsuleCollider>();
  if (!_sphereCollider) _sphereCollider = GetComponent<engine::SphereCollider>();
}

void PhysicsCharacter::OnTriggerEnter(engine::Collider& other) { TriggerEnterActivate.Invoke(other); }

}  // namespace Kelvash::Character
