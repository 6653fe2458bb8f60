#pragma once
// What a query may report, decided before any shape is tested: Bullet asks the
// filter for every broadphase candidate, so a rejected collider costs a few
// compares instead of a sweep (a sweep that starts inside a body still runs the
// penetration solver on it, only for the hit to be thrown away).
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;

struct QueryFilter {
  uint32_t layerMask = PhysicsLayers::DefaultRaycastLayers;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  /// Every collider of this body (its solid parts and its triggers) is left out;
  /// null leaves nothing out. Typical use: a probe cast from inside its own body.
  const Rigidbody* ignoreBody = nullptr;
};

}  // namespace engine
