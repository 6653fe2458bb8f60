// Pair filtering, the contact buffers read after each step, and the one place
// where they become listener calls.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

// Contact points farther apart than this (Bullet keeps them a little while) do not count.
constexpr float kTouchDistance = 0.01f;

BodyState* OwnerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<BodyState*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(o->getUserPointer())->body;
  return nullptr;
}

}  // namespace

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  BodyState* oa = OwnerOf(a);
  BodyState* ob = OwnerOf(b);
  if (!oa && !ob) return false;  // two statics never touch
  return oa != ob;               // nor do the colliders of one body
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->isActive() && !b->isActive()) return false;
  return _world.PairAllowed(a, b);
}

ObjectInfo WorldImpl::Describe(const btCollisionObject* o) const {
  ObjectInfo info;
  if (o->getUserIndex() == kBodyObject) {
    info.owner = static_cast<BodyState*>(o->getUserPointer());
    info.dynamic = !info.owner->kinematic;
    info.layers = info.owner->layerBits;
    info.collideMask = info.owner->collideMask;
  } else if (o->getUserIndex() == kColliderObject) {
    info.own = static_cast<ColliderState*>(o->getUserPointer());
    info.owner = info.own->body;
    info.trigger = info.own->trigger;
    info.dynamic = false;  // a body's trigger never pushes
    info.layers = 1u << info.own->layer;
    info.collideMask = settings.collisionMasks[static_cast<size_t>(info.own->layer)];
  }
  return info;
}

bool WorldImpl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  ObjectInfo ia = Describe(a);
  ObjectInfo ib = Describe(b);
  if (ia.owner && ia.owner == ib.owner) return false;
  if (ia.trigger || ib.trigger) {
    // Trigger events need a body on at least one side.
    if (!ia.owner && !ib.owner) return false;
  } else if (!ia.dynamic && !ib.dynamic) {
    // Static and kinematic colliders do not touch each other.
    return false;
  }
  return (ia.collideMask & ib.layers) != 0 && (ib.collideMask & ia.layers) != 0;
}

ColliderState* WorldImpl::PartFor(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyState*>(o->getUserPointer());
  if (b->parts.empty()) return nullptr;
  if (!b->compound) return b->parts.front();
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->parts.size()) return nullptr;
  return b->parts[static_cast<size_t>(childIndex)];
}

void WorldImpl::GatherContacts() {
  previousPairs.swap(currentPairs);
  currentPairs.clear();
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    size_t firstOfManifold = currentPairs.size();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A point counts when close, or when the solver pushed on it (a fast body is
      // stopped by a contact a little ahead of it).
      if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0) continue;
      ColliderState* s0 = PartFor(o0, pt.m_index0);
      ColliderState* s1 = PartFor(o1, pt.m_index1);
      if (!s0 || !s1 || !s0->collider || !s1->collider || s0 == s1) continue;
      bool swap = s1->collider->GetInstanceID() < s0->collider->GetInstanceID();
      ColliderState* sa = swap ? s1 : s0;
      ColliderState* sb = swap ? s0 : s1;
      uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(sa->collider->GetInstanceID())) << 32) |
                     static_cast<uint32_t>(sb->collider->GetInstanceID());
      PairRecord* pair = nullptr;
      for (size_t k = firstOfManifold; k < currentPairs.size(); ++k)
        if (currentPairs[k].key == key) pair = &currentPairs[k];
      if (!pair) {
        PairRecord& p = currentPairs.emplace_back();
        p.key = key;
        p.a = sa->collider;
        p.b = sb->collider;
        p.bodyA = sa->body ? sa->body->rigidbody : nullptr;
        p.bodyB = sb->body ? sb->body->rigidbody : nullptr;
        p.trigger = sa->trigger || sb->trigger;
        p.velocityA = sa->body ? sa->body->preStepVelocity : Vec3(0.0f);
        p.velocityB = sb->body ? sb->body->preStepVelocity : Vec3(0.0f);
        pair = &p;
      }
      if (pair->pointCount < Collision::kMaxContacts) {
        ContactPoint& cp = pair->points[pair->pointCount++];
        cp.point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        // Bullet's normal points from body1 towards body0; ours towards `a`.
        Vec3 normal = ToVec(pt.m_normalWorldOnB);
        cp.normal = swap ? -normal : normal;
        cp.separation = pt.getDistance();
      }
    }
  }
  // The records are large; sorting keys with their places makes the very same
  // comparisons and moves, so the order (ties included) is the one sorting the
  // records themselves would give, and the records are copied once.
  sortKeys.clear();
  for (size_t i = 0; i < currentPairs.size(); ++i) sortKeys.push_back({currentPairs[i].key, static_cast<uint32_t>(i)});
  std::sort(sortKeys.begin(), sortKeys.end(), [](const SortKey& x, const SortKey& y) { return x.key < y.key; });
  sortedPairs.clear();
  for (const SortKey& k : sortKeys) sortedPairs.push_back(currentPairs[k.index]);
  currentPairs.swap(sortedPairs);
  // One pair may come from several manifolds: merge neighbours with the same key.
  size_t out = 0;
  for (size_t i = 0; i < currentPairs.size(); ++i) {
    if (out > 0 && currentPairs[out - 1].key == currentPairs[i].key) {
      PairRecord& into = currentPairs[out - 1];
      for (int k = 0; k < currentPairs[i].pointCount && into.pointCount < Collision::kMaxContacts; ++k)
        into.points[into.pointCount++] = currentPairs[i].points[k];
      continue;
    }
    if (out != i) currentPairs[out] = currentPairs[i];
    ++out;
  }
  currentPairs.resize(out);

  // Begins and ends against the previous step (both lists sorted by key).
  auto stillThere = [](const Ref<Collider>& r) {
    Collider* c = r.Get();
    return c && c->InWorld();
  };
  size_t i = 0, j = 0;
  while (i < currentPairs.size() || j < previousPairs.size()) {
    if (j == previousPairs.size() || (i < currentPairs.size() && currentPairs[i].key < previousPairs[j].key)) {
      const PairRecord& p = currentPairs[i++];
      events.push_back({p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p});
    } else if (i == currentPairs.size() || previousPairs[j].key < currentPairs[i].key) {
      const PairRecord& p = previousPairs[j++];
      // A collider switched off or destroyed leaves quietly.
      if (stillThere(p.a) && stillThere(p.b)) events.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p});
    } else {
      ++i;
      ++j;
    }
  }
}

void WorldImpl::DispatchEvents() {
  if (dispatching) return;
  dispatching = true;
  for (size_t i = 0; i < events.size(); ++i) {
    const ContactEvent& e = events[i];
    Collider* a = e.pair.a.Get();
    Collider* b = e.pair.b.Get();
    if (!a || !b) continue;
    bool enter = e.kind == EventKind::CollisionEnter || e.kind == EventKind::TriggerEnter;
    // A listener earlier in this dispatch may have switched one side off.
    if (enter && (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())) continue;
    Deliver(e, true);
    if (!e.pair.a.Get() || !e.pair.b.Get()) continue;
    if (enter && (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())) continue;
    Deliver(e, false);
  }
  events.clear();
  dispatching = false;
}

void WorldImpl::Deliver(const ContactEvent& e, bool sideA) {
  Collider& self = *(sideA ? e.pair.a : e.pair.b).Get();
  Collider& other = *(sideA ? e.pair.b : e.pair.a).Get();
  GameObject& own = self.GetGameObject();
  CallListeners(own, self._state ? &self._state->listeners : nullptr, e, sideA, self, other);
  // The body's object hears its child colliders too.
  if (Rigidbody* body = (sideA ? e.pair.bodyA : e.pair.bodyB).Get())
    if (&body->GetGameObject() != &own && e.pair.a.Get() && e.pair.b.Get())
      CallListeners(body->GetGameObject(), body->_state ? &body->_state->listeners : nullptr, e, sideA, self, other);
}

void WorldImpl::CallListeners(GameObject& target, ListenerCache* cache, const ContactEvent& e, bool sideA,
                              Collider& self, Collider& other) {
  // Copied out: a listener may add or remove components, or end the record
  // that holds the cache, while we call.
  listenerScratch.clear();
  if (cache)
    cache->AppendTo(target, listenerScratch);
  else
    ListenerCache::Collect(target, listenerScratch);
  if (listenerScratch.empty()) return;

  Collision collision;
  bool isTrigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
  if (!isTrigger) {
    collision._this = &self;
    collision._other = &other;
    collision._otherBody = sideA ? e.pair.bodyB : e.pair.bodyA;
    collision._relativeVelocity = sideA ? e.pair.velocityB - e.pair.velocityA : e.pair.velocityA - e.pair.velocityB;
    if (e.kind == EventKind::CollisionEnter) {
      collision._contactCount = e.pair.pointCount;
      for (int k = 0; k < e.pair.pointCount; ++k) {
        collision._contacts[k] = e.pair.points[k];
        if (!sideA) collision._contacts[k].normal = -collision._contacts[k].normal;
      }
    }
  }
  int32_t otherId = other.GetInstanceID();
  int32_t selfId = self.GetInstanceID();
  for (size_t k = 0; k < listenerScratch.size(); ++k) {
    auto [listener, component, id] = listenerScratch[k];
    // Ids decide, not pointers: an earlier listener may have destroyed this one.
    if (!Object::IsAlive(id) || !component->IsActiveAndEnabled()) continue;
    if (!Object::IsAlive(otherId) || !Object::IsAlive(selfId)) return;
    // An earlier listener may have switched either side off: an enter then no longer stands.
    bool enter = e.kind == EventKind::CollisionEnter || e.kind == EventKind::TriggerEnter;
    if (enter && (!other.IsActiveAndEnabled() || !self.IsActiveAndEnabled())) return;
    try {
      switch (e.kind) {
        case EventKind::CollisionEnter: listener->OnCollisionEnter(collision); break;
        case EventKind::CollisionExit: listener->OnCollisionExit(collision); break;
        case EventKind::TriggerEnter: listener->OnTriggerEnter(other); break;
        case EventKind::TriggerExit: listener->OnTriggerExit(other); break;
      }
    } catch (...) {
      Log::CurrentException(component);
    }
  }
}

}  // namespace engine::detail
