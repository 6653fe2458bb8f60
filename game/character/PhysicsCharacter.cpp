/*
 * Looks up the body's parts on its own object, in Awake or on the first getter call that finds one
 * missing, and passes trigger entries on to listeners. Parts set beforehand are kept.
 */
#include "game/character/PhysicsCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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

void PhysicsCharacter::OnTriggerEnter(engine::Collider& other) {
  const double step = engine::Time::FixedTime();
  // A new physics step starts an empty list, so a collider that leaves and comes back later is
  // announced again.
  if (step != _announcedStep) {
    _announced.clear();
    _announcedStep = step;
  }
  const int32_t id = other.GetInstanceID();
  for (int32_t seen : _announced)
    if (seen == id) return;
  // Noted before the listeners run, so a repeat raised from inside them is already filtered.
  _announced.push_back(id);
  TriggerEnterActivate.Invoke(other);
}

}  // namespace Kelvash::Character
