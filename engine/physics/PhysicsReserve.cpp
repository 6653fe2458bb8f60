/*
 * Walks the tree under an object twice, rigid bodies first and colliders second, and has the
 * engine's physics world reserve a record for each one found.
 */
#include "engine/physics/PhysicsReserve.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

void ReservePhysicsRecords(const Engine* engine, const GameObject& root) {
  detail::WorldImpl* world = detail::WorldImpl::Of(engine);
  if (!world) return;
  std::vector<Rigidbody*> bodies;
  root.GetComponentsInChildren<Rigidbody>(bodies, true);
  // Nothing is filtered here: ReserveRecord is called for every body found.
  for (const Rigidbody* body : bodies) world->ReserveRecord(*body);
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren<Collider>(colliders, true);
  for (const Collider* collider : colliders) world->ReserveRecord(*collider);
}

}  // namespace engine
