#pragma once
// The rigid-body world of one engine (Bullet underneath, never visible here).
// Made by the composition root, it hooks itself into the frame:
//   PhysicsStep    flushes collider/body changes, syncs kinematic and moved
//                  transforms, steps exactly one fixed step (Time::FixedDeltaTime,
//                  no substeps) and writes dynamic poses back to their transforms;
//   PhysicsEvents  turns the step's contact and trigger buffers into listener
//                  calls (ICollisionListener), in one place.
// Components find it with PhysicsWorld::Of(engine) (one world per engine).
//
// Queries write into caller-owned results and allocate nothing in steady state.
// A cast that starts inside a collider does not report that collider, but Bullet
// still solves the overlap first (the dearest case of a sweep): leave such a body
// out with QueryFilter::ignoreBody rather than paying for a hit that is dropped.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpherecastCommand.h"

namespace engine {

class Engine;
namespace detail {
struct WorldImpl;
}

/// Counts for tests and benchmarks.
struct PhysicsStats {
  int objectsInWorld = 0;      // collision objects Bullet sees
  int bodiesInWorld = 0;       // rigid bodies among them
  int broadphasePairs = 0;
  int touchingPairs = 0;       // collider pairs in contact or overlap after the last step
  uint64_t steps = 0;
  /// SphereCastBatchClosedForm's casts so far: decided in closed form, or left to Bullet.
  uint64_t sweepsInClosedForm = 0;
  uint64_t sweepsByBullet = 0;
  /// RaycastUntilClosedForm's rays so far, likewise, and the objects of rays
  /// decided in closed form that Bullet tested on its own (a part was in doubt).
  uint64_t raysInClosedForm = 0;
  uint64_t raysByBullet = 0;
  uint64_t rayObjectsByBullet = 0;
  /// Process-wide: Bullet's allocation requests, and how many of them needed new
  /// heap memory (the rest reused recycled blocks).
  uint64_t bulletAllocations = 0;
  uint64_t bulletHeapAllocations = 0;
};

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Makes the world for `engine`, sets the layer names from `settings` and hooks
  /// the two physics phases. Only one world per engine.
  PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of `engine`, or null.
  static PhysicsWorld* Of(const Engine* engine);
  /// The world of Engine::Current(), or null.
  static PhysicsWorld* Current();

  const PhysicsSettings& Settings() const;
  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  bool LayersCollide(int a, int b) const;
  /// Changes the matrix at once (pairs already touching are re-checked next step).
  void SetLayerCollision(int a, int b, bool collide);

  // --- Queries (against the world as of the last step plus changes since) ---

  /// The nearest hit along the ray.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = PhysicsLayers::DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray, nearest first, into `hits` (cleared first; its
  /// capacity is reused). Returns the count.
  int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                 uint32_t layerMask = PhysicsLayers::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The nearest collider a sphere of `radius` touches when swept along the ray.
  /// Colliders the sphere already overlaps at `origin` are not reported.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                  uint32_t layerMask = PhysicsLayers::DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same three queries with a whole filter (layers, triggers, a body to leave out).
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, const QueryFilter& filter);
  int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                 const QueryFilter& filter);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                  const QueryFilter& filter);
  /// Hands `stop` each collider along the ray that `filter` passes, in no set
  /// order, until it answers true: the shapes after that are not tested. True when
  /// it did. For "is anything of a kind in the way" at less than RaycastAll's cost.
  bool RaycastUntil(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                    const Delegate<bool(const RaycastHit&)>& stop);
  /// True when no ray cast from `origin` under `filter` can report a collider of
  /// `body`: `origin` lies inside every collider of the body the filter accepts
  /// (a ray never reports the collider it starts in). A body with such a collider
  /// whose inside is not known here (a mesh) answers false, so leaving the body out
  /// of a ray with `QueryFilter::ignoreBody` when this is true changes no hit.
  bool RayStartsInsideBody(const Rigidbody& body, Vec3 origin, const QueryFilter& filter);
  /// What a stop callback looks at: each collider, or only the body a collider
  /// belongs to (it answers alike for every collider of one body).
  enum class StopJudges : uint8_t { EachCollider, TheBody };
  /// RaycastUntil's answers (the same colliders handed to `stop`, the same
  /// result) for less: each candidate part (sphere, capsule) is decided in closed
  /// form where that is sure; an object with a part in doubt is tested by Bullet
  /// alone, as its ray test would test it. The point, normal and distance of a
  /// closed-form hit are those of the exact entry. The colliders may come in
  /// another order than RaycastUntil's (a body's parts in child order, the objects
  /// left to Bullet after the sure hits), so `stop` must not depend on the order
  /// it is asked in. When `stop` judges the body, a body is handed on with one
  /// part surely met, its other parts untested: the same result, with fewer colliders.
  bool RaycastUntilClosedForm(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                              const Delegate<bool(const RaycastHit&)>& stop,
                              StopJudges judges = StopJudges::EachCollider);
  /// Runs every command as SphereCast would, filling results[i] (empty when
  /// nothing was hit). Partial when `results` is shorter than `commands`.
  QueryStatus SphereCastBatch(std::span<const SpherecastCommand> commands, std::span<RaycastHit> results);
  /// SphereCastBatch's answers (hit or not, and which collider: the same in every
  /// case) at a fraction of its cost, for probes such as the fighters' ground
  /// check. Where the nearest collider is beyond doubt (a box, sphere or capsule
  /// met squarely, and every other candidate clearly farther) the sweep is solved
  /// in closed form; anything else is swept by Bullet as in SphereCastBatch. The
  /// point, normal and distance of a closed-form hit are those of the exact touch;
  /// Bullet's iterative sweep stops up to ~1 mm (along the normal) before it.
  QueryStatus SphereCastBatchClosedForm(std::span<const SpherecastCommand> commands, std::span<RaycastHit> results);

  // --- Stepping (the hooks call these; tests and benchmarks may too) ---

  /// One step of `deltaTime` seconds.
  void Step(float deltaTime);
  /// Calls the listeners for the contacts and triggers the last step found.
  void DispatchEvents();
  /// Applies collider and body changes made since the last step (done by Step and
  /// the queries on their own).
  void SyncChanges();

  PhysicsStats Stats() const;

 private:
  std::unique_ptr<detail::WorldImpl> _impl;
};

}  // namespace engine
