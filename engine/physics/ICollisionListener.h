#pragma once
// Implemented by components that want contact and trigger notifications. After
// each physics step the world calls, for each collider involved, the enabled
// listeners on that collider's object and, when the collider sits on a child of
// its body, also those on the body's object (as the fighter's body hears its
// child triggers). A solid contact is reported to both sides; a trigger overlap
// too: the trigger's side hears the entering collider, the entering side hears
// the trigger. Listeners may destroy or switch off objects while being called.
namespace engine {

class Collider;
class Collision;

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
