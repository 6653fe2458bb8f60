// Ray and sphere casts against the layer mask, with or without triggers. The
// callbacks live on the stack and the results go straight into the caller's
// records, so a query allocates nothing.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/QueryCallbacks.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

// Bullet needs a finite end point; "infinite" casts stop this far away.
constexpr float kFarAway = 100000.0f;

// Bullet's ray test against a convex shape only advances along the ray while the
// start is outside the shape, so a start inside it yields no hit. Inside means by
// at least this much (units), far above float rounding at arena sizes.
constexpr btScalar kInsideBy = btScalar(1e-3);

// Whether `point` (world) lies inside `shape` placed at `pose`, by kInsideBy; false
// for shapes whose inside is not known here.
bool Encloses(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
  // The point moves into the shape's own frame, so each case below tests against a shape centred
  // on the origin.
  const btVector3 p = pose.invXform(point);
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      // Radius 0.5 leaves 0.499. A radius of kInsideBy or less makes r zero or negative, and the r
      // > 0 test keeps its square from passing as a real size.
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() - kInsideBy;
      return r > 0 && p.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int up = capsule.getUpAxis();
      const btScalar half = capsule.getHalfHeight();
      btVector3 nearest(0, 0, 0);
      // The closest point of the capsule's core segment, which turns the test into a sphere test.
      // With half 1, radius 0.5 and a point on the axis at 1.3, nearest sits at 1 and the distance
      // 0.3 is below 0.499, so the point is inside.
      nearest[up] = std::clamp(p[up], -half, half);
      const btScalar r = capsule.getRadius() - kInsideBy;
      return r > 0 && (p - nearest).length2() < r * r;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      for (int i = 0; i < 3; ++i)
        if (!(std::abs(p[i]) < half[i] - kInsideBy)) return false;
      return true;
    }
    // A false here makes RayStartsInsideBody answer false as well, so an unknown shape never
    // counts as enclosing.
    default:
      return false;
  }
}


}  // namespace

bool Prepare(Vec3 direction, float maxDistance, Vec3& unit, float& length) {
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN fails too. On failure unit and length stay unset
  // and must not be read. A distance of zero passes.
  if (!(len > 1e-8f) || !(maxDistance >= 0.0f)) return false;
  unit = direction / len;
  // Direction (0, 0, 5) with an infinite distance gives unit (0, 0, 1) and length 100000.
  length = std::isfinite(maxDistance) ? maxDistance : kFarAway;
  return true;
}

bool HitTriggers(const WorldImpl& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? w.settings.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

Filter MakeFilter(const WorldImpl& w, const QueryFilter& f) {
  // The Filter keeps a reference to the world, so it must not outlive it. A null state leaves no
  // body out.
  return Filter{w, f.layerMask, HitTriggers(w, f.triggers), WorldImpl::StateOf(f.ignoreBody)};
}

bool WorldImpl::QueryAccepts(const ColliderState* s, uint32_t layerMask, bool hitTriggers) const {
  if (!s->collider) return false;
  if (s->trigger && !hitTriggers) return false;
  // Mask 5 (binary 101) accepts layers 0 and 2 and rejects layer 1. The shift is defined only for
  // layers 0 to 31.
  return (layerMask >> s->layer) & 1u;
}

}  // namespace engine::detail

namespace engine {

using detail::Filter;
using detail::ToBt;

using detail::HitTriggers;
using detail::MakeFilter;

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  return Raycast(origin, direction, hit, maxDistance, QueryFilter{layerMask, triggers});
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                             uint32_t layerMask, QueryTriggerInteraction triggers) {
  return RaycastAll(origin, direction, hits, maxDistance, QueryFilter{layerMask, triggers});
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers) {
  return SphereCast(origin, radius, direction, hit, maxDistance, QueryFilter{layerMask, triggers});
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, const QueryFilter& filter) {
  // Cleared before any early return, so a rejected cast leaves no stale hit behind.
  hit.Clear();
  Vec3 unit;
  float length;
  if (!detail::Prepare(direction, maxDistance, unit, length)) return false;
  // Pending collider and body changes must reach Bullet before the ray is tested.
  _impl->Flush();
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  // The length must match from and to, because the callback reports fraction times length:
  // fraction 0.25 of a 40 unit ray is distance 10.
  detail::RayCallback cb(MakeFilter(*_impl, filter), from, to, length);
  cb.nearest = &hit;
  _impl->world.rayTest(from, to, cb);
  return hit.HasHit();
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                             const QueryFilter& filter) {
  hits.clear();
  Vec3 unit;
  float length;
  if (!detail::Prepare(direction, maxDistance, unit, length)) return 0;
  _impl->Flush();
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  detail::RayCallback cb(MakeFilter(*_impl, filter), from, to, length);
  // In this mode the closest fraction is never lowered, so Bullet goes on reporting hits behind
  // the ones already found.
  cb.all = &hits;
  _impl->world.rayTest(from, to, cb);
  // Bullet reports hits in the order it meets the shapes, not by distance. Hits at equal distance
  // end up in no fixed order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance() < b.Distance(); });
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::RaycastUntil(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                                const Delegate<bool(const RaycastHit&)>& stop) {
  Vec3 unit;
  float length;
  if (!stop || !detail::Prepare(direction, maxDistance, unit, length)) return false;
  _impl->Flush();
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  detail::RayCallback cb(MakeFilter(*_impl, filter), from, to, length);
  // The delegate sees hits in Bullet's order, so the one it accepts need not be the nearest.
  cb.stop = &stop;
  _impl->world.rayTest(from, to, cb);
  return cb.stopped;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              const QueryFilter& filter) {
  hit.Clear();
  Vec3 unit;
  float length;
  if (!detail::Prepare(direction, maxDistance, unit, length) || !(radius > 0.0f)) return false;
  _impl->Flush();
  btSphereShape sphere(radius);
  // Both ends have the same rotation, so the sphere only translates, and the hit distance is how
  // far its centre travels.
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  detail::SweepCallback cb(MakeFilter(*_impl, filter), length, &hit);
  _impl->world.convexSweepTest(&sphere, from, to, cb, 0.0f);
  return hit.HasHit();
}

// True when every part and trigger the filter accepts encloses the origin, and so also when it
// accepts none. One that doesn't could still be hit by a ray from there, which settles the answer
// as false. The filter's ignoreBody is not consulted.
bool PhysicsWorld::RayStartsInsideBody(const Rigidbody& body, Vec3 origin, const QueryFilter& filter) {
  const detail::BodyState* b = detail::WorldImpl::StateOf(&body);
  if (!b) return true;  // not in the world: no query sees it
  _impl->Flush();
  const bool hitTriggers = HitTriggers(*_impl, filter.triggers);
  const btVector3 point = ToBt(origin);
  if (b->inWorld) {
    const btTransform& pose = b->body->getWorldTransform();
    for (const detail::ColliderState* part : b->parts) {
      if (!_impl->QueryAccepts(part, filter.layerMask, hitTriggers)) continue;
      // A single part is the body's own shape, placed as the body is.
      if (!detail::Encloses(*part->shape, b->compound ? pose * part->local : pose, point)) return false;
    }
  }
  // Triggers are objects of their own with their own world transforms, so they are checked even
  // when the body itself is not in the world.
  for (const detail::ColliderState* trigger : b->triggers)
    if (trigger->objectInWorld && _impl->QueryAccepts(trigger, filter.layerMask, hitTriggers) &&
        !detail::Encloses(*trigger->shape, trigger->object->getWorldTransform(), point))
      return false;
  return true;
}

QueryStatus PhysicsWorld::SphereCastBatch(std::span<const SpherecastCommand> commands, std::span<RaycastHit> results) {
  // Surplus commands are not run and surplus results stay untouched. Five commands with three
  // results run three and give Partial; three commands with five results give Complete.
  size_t n = std::min(commands.size(), results.size());
  if (n == 0) return QueryStatus::None;
  _impl->Flush();
  for (size_t i = 0; i < n; ++i) {
    const SpherecastCommand& c = commands[i];
    // The return value can be dropped because SphereCast clears the result first, so a miss or an
    // invalid command shows as an empty hit.
    SphereCast(c.origin, c.radius, c.direction, results[i], c.distance, QueryFilter{c.layerMask, c.triggers, c.ignoreBody});
  }
  return n < commands.size() ? QueryStatus::Partial : QueryStatus::Complete;
}

}  // namespace engine
