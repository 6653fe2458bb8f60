#pragma once
// One sphere cast of a batch (PhysicsWorld::SphereCastBatch): many casts run as
// one call, each filling one hit record.
#include <cstdint>
#include <limits>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;

struct SpherecastCommand {
  Vec3 origin{0.0f};
  float radius = 0.5f;
  /// Need not be normalised; a zero direction hits nothing.
  Vec3 direction{0.0f, -1.0f, 0.0f};
  float distance = std::numeric_limits<float>::infinity();
  uint32_t layerMask = PhysicsLayers::DefaultRaycastLayers;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  /// Left out before the narrow phase with all its colliders (see QueryFilter).
  const Rigidbody* ignoreBody = nullptr;

  SpherecastCommand() = default;
  SpherecastCommand(Vec3 origin_, float radius_, Vec3 direction_, float distance_,
                    uint32_t layerMask_ = PhysicsLayers::DefaultRaycastLayers)
      : origin(origin_), radius(radius_), direction(direction_), distance(distance_), layerMask(layerMask_) {}
};

/// What a query that fills caller-owned output did.
enum class QueryStatus : uint8_t {
  /// Every command ran and has its result.
  Complete,
  /// The output was shorter than the input: only the first results are filled.
  Partial,
  /// Nothing ran (no commands, no output, or no world).
  None,
};

}  // namespace engine
