#pragma once
// Sits next to a collider and forwards its contact notifications to whoever
// subscribes (the attack ability listens to its striking colliders this way).
// Each event is raised only while it has subscribers; nothing else is kept. Room
// for a few subscribers is there from the start: a fighter subscribes to a weapon's
// colliders when it takes the weapon up, in the middle of a fight.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"

namespace engine {
class Collider;
}

class CollisionDetector final : public engine::Component, public engine::ICollisionListener {
 public:
  static constexpr size_t kSubscriberRoom = 2;

  /// A solid contact of this object's collider began / ended.
  engine::Event<const engine::Collision&> CollisionEnter;
  engine::Event<const engine::Collision&> CollisionExit;
  /// Another collider entered this object's trigger.
  engine::Event<engine::Collider&> TriggerEnter;

  CollisionDetector() {
    CollisionEnter.Reserve(kSubscriberRoom);
    CollisionExit.Reserve(kSubscriberRoom);
    TriggerEnter.Reserve(kSubscriberRoom);
  }

  void OnCollisionEnter(const engine::Collision& collision) override {
    if (!CollisionEnter.Empty()) CollisionEnter.Invoke(collision);
  }
  void OnCollisionExit(const engine::Collision& collision) override {
    if (!CollisionExit.Empty()) CollisionExit.Invoke(collision);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    if (!TriggerEnter.Empty()) TriggerEnter.Invoke(other);
  }
};
