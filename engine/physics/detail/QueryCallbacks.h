#pragma once
// What the ray and sweep queries share: the filter Bullet asks for every
// candidate, the ray callback and the callback that keeps the nearest sweep hit.
// Only the physics module's own sources include this header.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

// A cast that hits at (nearly) its start began inside that collider.
inline constexpr btScalar kStartsInside = btScalar(1e-6);

struct Filter {
  const WorldImpl& world;
  uint32_t layerMask;
  bool hitTriggers;
  const BodyState* ignore;  // left out with its parts and triggers; may be null

  // Runs on every broadphase candidate, before Bullet tests any shape.
  bool Object(const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderObject) {
      auto* s = static_cast<const ColliderState*>(o->getUserPointer());
      return (!ignore || s->body != ignore) && world.QueryAccepts(s, layerMask, hitTriggers);
    }
    if (o->getUserIndex() == kBodyObject) {
      auto* b = static_cast<const BodyState*>(o->getUserPointer());
      return b != ignore && (b->layerBits & layerMask) != 0;
    }
    return false;
  }
  ColliderState* Part(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
    // For a compound body the shape info names the child; for the rest the object is enough.
    ColliderState* s = world.PartFor(o, info ? info->m_triangleIndex : -1);
    return s && world.QueryAccepts(s, layerMask, hitTriggers) ? s : nullptr;
  }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  Filter filter;
  btVector3 from, to;
  float length;
  // Nearest-hit mode fills `nearest`; all-hits mode appends to `all`; stop mode
  // asks `stop` and ends the query at its first yes; collect mode writes every
  // hit into `collect` (room for `collectRoom`) and goes on, as stop mode does
  // while the answer is no, so that Bullet tests the same shapes the same way.
  RaycastHit* nearest = nullptr;
  std::vector<RaycastHit>* all = nullptr;
  const Delegate<bool(const RaycastHit&)>* stop = nullptr;
  RaycastHit* collect = nullptr;
  int collectRoom = 0;
  int collected = 0;
  bool overflowed = false;  // collect mode met more hits than there was room for
  bool stopped = false;

  RayCallback(Filter f, btVector3 a, btVector3 b, float len) : filter(f), from(a), to(b), length(len) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (stopped) return 0;
    if (r.m_hitFraction <= kStartsInside) return m_closestHitFraction;
    if (!all && !stop && !collect && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    ColliderState* s = filter.Part(r.m_collisionObject, r.m_localShapeInfo);
    if (!s || !s->collider) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point = from.lerp(to, r.m_hitFraction);
    RaycastHit hit(s->collider, ToVec(point), glm::normalize(ToVec(normal)), r.m_hitFraction * length);
    m_collisionObject = r.m_collisionObject;
    if (all) {
      all->push_back(hit);
      return m_closestHitFraction;  // keep going
    }
    if (collect) {
      if (collected < collectRoom)
        collect[collected++] = hit;
      else
        overflowed = true;
      return m_closestHitFraction;  // keep going
    }
    if (stop) {
      if (!(*stop)(hit)) return m_closestHitFraction;
      // Bullet tests no further shape once the closest fraction is zero.
      stopped = true;
      m_closestHitFraction = 0;
      return 0;
    }
    m_closestHitFraction = r.m_hitFraction;
    *nearest = hit;
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  Filter filter;
  float length;
  RaycastHit* nearest;

  SweepCallback(Filter f, float len, RaycastHit* out) : filter(f), length(len), nearest(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= kStartsInside) return m_closestHitFraction;  // overlapping at the start
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    ColliderState* s = filter.Part(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!s || !s->collider) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    *nearest = RaycastHit(s->collider, ToVec(r.m_hitPointLocal), glm::normalize(ToVec(normal)), r.m_hitFraction * length);
    return r.m_hitFraction;
  }
};

/// Whether a query with `q` reports triggers in `w`.
bool HitTriggers(const WorldImpl& w, QueryTriggerInteraction q);
Filter MakeFilter(const WorldImpl& w, const QueryFilter& f);
/// A cast's unit direction and length (an infinite one stops far away); false
/// for a zero direction or a negative distance.
bool Prepare(Vec3 direction, float maxDistance, Vec3& unit, float& length);

/// Aims a broadphase walk along from → to as Bullet aims its own ray and sweep
/// walks, so that the walk visits the same candidates in the same order.
inline void AimBroadphaseRay(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to) {
  const btVector3 delta = to - from;
  const btVector3 dir = delta.normalized();
  for (int i = 0; i < 3; ++i) {
    walk.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    walk.m_signs[i] = walk.m_rayDirectionInverse[i] < btScalar(0);
  }
  walk.m_lambda_max = dir.dot(delta);
}

/// Hands `walk.process` the candidates Bullet's broadphase.rayTest(from, to, walk,
/// boxMin, boxMax) would, in its order, from the world's copy of the trees.
template <typename Walk>
void WalkBroadphase(WorldImpl& w, const btVector3& from, Walk& walk, const btVector3& boxMin = btVector3(0, 0, 0),
                    const btVector3& boxMax = btVector3(0, 0, 0)) {
  w.querySnapshot.Refresh(w.broadphase);
  w.querySnapshot.RayTest(from, walk, boxMin, boxMax, [&walk](const btBroadphaseProxy* proxy) { walk.process(proxy); });
}

}  // namespace engine::detail
