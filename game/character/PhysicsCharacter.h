#pragma once
// The fighter's body: its rigid body, capsule and second sphere collider, and the
// notification of colliders entering its trigger volumes (item pick-up listens).
// References left empty in the template are filled from the same object.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ICollisionListener.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class SphereCollider;
class Collider;
class ComponentRegistry;
}  // namespace engine

namespace Kelvash::Character {

class PhysicsCharacter : public engine::Component, public engine::ICollisionListener {
 public:
  /// Raised with the collider that entered one of the body's trigger volumes. A
  /// collider that touches several of the body's colliders in one physics step (the
  /// capsule and the pick-up trigger) is announced once, so an item is taken once.
  engine::Event<engine::Collider&> TriggerEnterActivate;

  engine::Rigidbody* Rigidbody() const;
  void SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }
  engine::CapsuleCollider* CapsuleCollider() const;
  void SetCapsuleCollider(engine::CapsuleCollider* capsule) { _capsuleCollider = capsule; }
  engine::SphereCollider* SphereCollider() const;
  void SetSphereCollider(engine::SphereCollider* sphere) { _sphereCollider = sphere; }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  // Filled lazily too, so a body made in code is usable before its Awake.
  void FillMissing() const;

  mutable engine::Rigidbody* _rigidbody = nullptr;
  mutable engine::CapsuleCollider* _capsuleCollider = nullptr;
  mutable engine::SphereCollider* _sphereCollider = nullptr;
  // Colliders announced in the physics step at _announcedStep (reused, a few entries).
  // Room reserved up front: a crowded step must not grow it in a fight (40
  // fighters in a heap put more than 16 colliders into one trigger).
  std::vector<int32_t> _announced = [] {
    std::vector<int32_t> v;
    v.reserve(64);
    return v;
  }();
  double _announcedStep = -1.0;

  friend void RegisterUnitComponents(engine::ComponentRegistry& registry);
};

}  // namespace Kelvash::Character
