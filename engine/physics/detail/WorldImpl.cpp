#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletMemory.h"

namespace engine::detail {

namespace {

std::vector<WorldImpl*>& Worlds() {
  static std::vector<WorldImpl*> worlds;
  return worlds;
}

// Friction and bounciness of two sides are averaged.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Child parts of a compound are filtered by their own layers.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const ColliderState*>(s0->getUserPointer());
  auto* b = static_cast<const ColliderState*>(s1->getUserPointer());
  if (!a || !b) return true;
  return a->world->settings.LayersCollide(a->layer, b->layer);
}

template <class T>
void SwapRemove(std::vector<T*>& list, T* item, int T::*index) {
  int i = item->*index;
  if (i < 0) return;
  T* last = list.back();
  list[static_cast<size_t>(i)] = last;
  last->*index = i;
  list.pop_back();
  item->*index = -1;
}

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

uint64_t PoseStamp(const Transform& transform, const Transform* stopAt) {
  // Walks objects rather than transforms: GameObject's parent link is inline.
  uint64_t h = 1469598103934665603ull;
  const GameObject* stop = stopAt ? &stopAt->GetGameObject() : nullptr;
  for (const GameObject* g = &transform.GetGameObject(); g && g != stop; g = g->Parent()) {
    const Transform& t = g->GetTransform();
    h ^= static_cast<uint64_t>(t.Version()) + reinterpret_cast<uintptr_t>(&t) * 0x9E3779B97F4A7C15ull;
    h *= 1099511628211ull;
  }
  return h;
}

WorldImpl::WorldImpl(Engine& e, PhysicsSettings s)
    : engine(e),
      settings(std::move(s)),
      config((InstallBulletAllocator(), btDefaultCollisionConstructionInfo())),
      dispatcher(&config, *this),
      world(&dispatcher, &broadphase, &solver, &config) {
  world.setGravity(ToBt(settings.gravity));
  // Statics only move when we say so (we update their bounds then).
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&broadphaseFilter);
  // Compound against compound goes through the plain compound algorithm: the
  // compound-compound one builds a pair cache and traversal stacks per pair.
  dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &compoundPairCreate);
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  allColliders.reserve(1024);
  ownObjects.reserve(1024);
  dirtyColliders.reserve(256);
  dirtyBodies.reserve(64);
  allBodies.reserve(128);
  bodiesInWorld.reserve(128);
  dirtyColliders.reserve(256);
  dirtyBodies.reserve(64);
  moved.reserve(64);
  // The three pair lists trade buffers every step (sorting, then keeping the last
  // step's), so each needs the room of a busy step.
  currentPairs.reserve(512);
  previousPairs.reserve(512);
  sortedPairs.reserve(512);
  sortKeys.reserve(512);
  events.reserve(256);
  listenerScratch.reserve(16);
  colliderScratch.reserve(64);
  Worlds().push_back(this);
}

WorldImpl::~WorldImpl() {
  std::erase(Worlds(), this);
  // Components may outlive the world (the engine unloads scenes after the
  // modules are gone): they must find no state to touch.
  for (ColliderState* c : allColliders) {
    if (c->objectInWorld) world.removeCollisionObject(c->object.get());
    if (c->collider) c->collider->_state = nullptr;
  }
  for (BodyState* b : allBodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    if (b->rigidbody) b->rigidbody->_state = nullptr;
  }
  for (auto& [owner, c] : spareColliders) delete c;
  for (auto& [owner, b] : spareBodies) delete b;
  for (ColliderState* c : allColliders) delete c;
  for (BodyState* b : allBodies) delete b;
}

WorldImpl* WorldImpl::Of(const Engine* e) {
  if (!e) return nullptr;
  for (WorldImpl* w : Worlds())
    if (&w->engine == e) return w;
  return nullptr;
}

WorldImpl* WorldImpl::Current() { return Of(Engine::Current()); }

namespace {
// Takes the record kept ahead for `owner` out of `spares` (swap-back); null if none.
template <class Record, class Owner>
Record* RemoveSpare(std::vector<std::pair<const Owner*, Record*>>& spares, const Owner& owner) {
  for (size_t i = 0; i < spares.size(); ++i)
    if (spares[i].first == &owner) {
      Record* r = spares[i].second;
      spares[i] = spares.back();
      spares.pop_back();
      return r;
    }
  return nullptr;
}

// The room a body's part and trigger lists start with (a fighter's pick-up trigger
// and its striking colliders fit), whether the record is made new or ahead.
void GiveListRoom(BodyState& b) {
  b.parts.reserve(4);
  b.triggers.reserve(8);
}
}  // namespace

// --- Component notifications ---------------------------------------------------

namespace {
// A list that records join keeps room for every record made ahead as well, so
// that one of them coming on mid-fight never grows it; only a record made new
// (at a load, a spawn) may.
template <class T>
void RoomForOneMore(std::vector<T>& list, size_t madeAhead) {
  const size_t wanted = list.size() + 1 + madeAhead;
  if (list.capacity() < wanted) list.reserve(std::max(wanted, 2 * list.capacity()));
}
}  // namespace

void WorldImpl::ColliderChanged(Collider& collider, bool shapeChanged) {
  if (ColliderState* s = collider._state) {
    s->shapeStale |= shapeChanged;
    s->world->MarkCollider(s);
    return;
  }
  if (!collider.IsActiveAndEnabled()) return;
  WorldImpl* w = Current();
  if (!w) return;
  auto* s = w->NewColliderState(collider);
  s->world = w;
  s->collider = &collider;
  RoomForOneMore(w->allColliders, w->spareColliders.size());
  s->allIndex = static_cast<int>(w->allColliders.size());
  w->allColliders.push_back(s);
  collider._state = s;
  w->MarkCollider(s);
}

void WorldImpl::ColliderDestroyed(Collider& collider) {
  if (ColliderState* s = collider._state) {
    s->collider = nullptr;
    collider._state = nullptr;
    s->world->MarkCollider(s);
    return;
  }
  // Reserved but never on (debris of a box that never broke): its record goes with
  // it, so spares of gone components neither fill the bound nor wait for a namesake.
  for (WorldImpl* w : Worlds()) delete RemoveSpare(w->spareColliders, collider);
}

void WorldImpl::BodyChanged(Rigidbody& rb, bool rehomeColliders) {
  WorldImpl* w = rb._state ? rb._state->world : Current();
  if (!w) return;
  if (!rb._state) {
    auto* b = w->NewBodyState(rb);
    b->world = w;
    b->rigidbody = &rb;
    b->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(rb._mass, nullptr, nullptr));
    b->body->setUserPointer(b);
    b->body->setUserIndex(kBodyObject);
    GiveListRoom(*b);
    RoomForOneMore(w->allBodies, w->spareBodies.size());
    if (w->bodiesInWorld.capacity() < w->allBodies.capacity()) w->bodiesInWorld.reserve(w->allBodies.capacity());
    b->allIndex = static_cast<int>(w->allBodies.size());
    w->allBodies.push_back(b);
    rb._state = b;
  }
  w->MarkBody(rb._state);
  if (rehomeColliders) {
    // Colliders below may now belong to this body, or no longer.
    w->colliderScratch.clear();
    rb.GetGameObject().GetComponentsInChildren<Collider>(w->colliderScratch, false);
    for (Collider* c : w->colliderScratch) ColliderChanged(*c);
    w->colliderScratch.clear();
  }
}

void WorldImpl::BodyPropertiesChanged(Rigidbody& rb) {
  if (BodyState* b = rb._state) b->world->ApplyBodyProperties(*b);
}

void WorldImpl::BodyDestroyed(Rigidbody& rb) {
  if (BodyState* b = rb._state) {
    b->rigidbody = nullptr;
    rb._state = nullptr;
    b->world->MarkBody(b);
    return;
  }
  for (WorldImpl* w : Worlds()) delete RemoveSpare(w->spareBodies, rb);  // as for colliders
}

void WorldImpl::OnLayerChanged(GameObject& object) {
  colliderScratch.clear();
  object.GetComponents<Collider>(colliderScratch);
  for (Collider* c : colliderScratch) {
    ColliderState* s = c->_state;
    if (!s || s->world != this) continue;
    s->layer = object.Layer();
    if (s->object && s->objectInWorld) CleanPairs(s->object.get());
    if (s->isPart && s->body) {
      UpdateBodyMasks(*s->body);
      if (s->body->inWorld) CleanPairs(s->body->body.get());
    }
  }
  colliderScratch.clear();
}

// --- Records ------------------------------------------------------------------

namespace {
// Bounds on the records kept ahead: levels reserve for their breakables at every
// load, and records nobody took must not pile up over a long session.
constexpr size_t kMaxSpareBodies = 512;
constexpr size_t kMaxSpareColliders = 1024;
}  // namespace

void WorldImpl::ReserveRecord(const Rigidbody& body) {
  if (body._state || spareBodies.size() >= kMaxSpareBodies) return;
  for (const auto& [owner, b] : spareBodies)
    if (owner == &body) return;
  auto* b = new BodyState();
  GiveListRoom(*b);
  spareBodies.emplace_back(&body, b);
  // Room in the lists the record joins, and for the Bullet body it will make.
  allBodies.reserve(allBodies.size() + spareBodies.size());
  bodiesInWorld.reserve(allBodies.capacity());
  ReserveBulletBlocks(BulletRequestFor(sizeof(btRigidBody)), 1);
}

void WorldImpl::ReserveRecord(const Collider& collider) {
  if (collider._state || spareColliders.size() >= kMaxSpareColliders) return;
  for (const auto& [owner, s] : spareColliders)
    if (owner == &collider) return;
  spareColliders.emplace_back(&collider, new ColliderState());
  allColliders.reserve(allColliders.size() + spareColliders.size());
}

BodyState* WorldImpl::NewBodyState(const Rigidbody& body) {
  BodyState* b = RemoveSpare(spareBodies, body);
  return b ? b : new BodyState();
}

ColliderState* WorldImpl::NewColliderState(const Collider& collider) {
  ColliderState* s = RemoveSpare(spareColliders, collider);
  return s ? s : new ColliderState();
}

void WorldImpl::MarkCollider(ColliderState* s) {
  if (s->dirty) return;
  s->dirty = true;
  dirtyColliders.push_back(s);
}

void WorldImpl::MarkBody(BodyState* b) {
  if (b->dirty) return;
  b->dirty = true;
  dirtyBodies.push_back(b);
}

void WorldImpl::Flush() {
  // Collider updates decide body membership; body rebuilds may send colliders
  // back (a destroyed body's colliders look for a new home).
  while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
    for (size_t i = 0; i < dirtyColliders.size(); ++i) UpdateCollider(dirtyColliders[i]);
    dirtyColliders.clear();
    for (size_t i = 0; i < dirtyBodies.size(); ++i) UpdateBody(dirtyBodies[i]);
    dirtyBodies.clear();
  }
}

void WorldImpl::DetachCollider(ColliderState* s) {
  if (s->objectInWorld) RemoveOwnObject(*s);
  if (s->body) {
    // Out of the world before the part's shape goes, so Bullet never sees it dangling.
    if (s->isPart && s->body->inWorld) RemoveBodyFromWorld(*s->body);
    auto& list = s->isPart ? s->body->parts : s->body->triggers;
    std::erase(list, s);
    if (s->isPart) MarkBody(s->body);
  }
  s->body = nullptr;
  s->isPart = false;
}

void WorldImpl::DeleteCollider(ColliderState* s) {
  DetachCollider(s);
  if (s->collider) s->collider->_state = nullptr;
  SwapRemove(allColliders, s, &ColliderState::allIndex);
  delete s;
}

void WorldImpl::UpdateCollider(ColliderState* s) {
  s->dirty = false;
  Collider* c = s->collider;
  DetachCollider(s);
  if (!c) {
    DeleteCollider(s);
    return;
  }
  if (!c->IsActiveAndEnabled()) return;  // kept, out of the world, until switched on
  s->trigger = c->IsTrigger();
  s->layer = c->GetGameObject().Layer();
  // The shape is kept unless it changed or the collider was scaled meanwhile.
  if (s->shapeStale || !s->shape || glm::abs(c->GetTransform().LossyScale()) != s->scale) {
    s->shapeStale = false;
    if (!BuildShape(*s)) {
      s->shapeStale = true;
      return;  // degenerate: stays out until changed
    }
  }
  Rigidbody* rb = c->GetComponentInParent<Rigidbody>();
  if (rb) {
    BodyState* b = rb->_state;
    if (!b) return;  // the body is not on yet: it re-homes its colliders when it is
    if (!s->trigger) {
      if (s->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
          s->shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        Log::Warning("A MeshCollider on a Rigidbody is ignored; mesh colliders are static only", c);
        return;
      }
      s->body = b;
      s->isPart = true;
      b->parts.push_back(s);
      MarkBody(b);
      return;
    }
    s->body = b;
    b->triggers.push_back(s);
    if (rb->IsActiveAndEnabled()) AddOwnObject(*s);
    return;
  }
  AddOwnObject(*s);
}

bool WorldImpl::BuildShape(ColliderState& s) {
  Collider& c = *s.collider;
  ColliderShape desc = c.Shape();
  Vec3 scale = glm::abs(c.GetTransform().LossyScale());
  s.scale = scale;
  s.shape.reset();
  s.meshArrays.reset();
  s.mesh.reset();
  constexpr float kMin = 1e-4f;
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 half = glm::max(glm::abs(desc.size) * scale * 0.5f, Vec3(kMin));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      float smallest = std::min({half.x, half.y, half.z});
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      s.volume = 8.0f * half.x * half.y * half.z;
      s.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::max(std::abs(desc.radius) * std::max({scale.x, scale.y, scale.z}), kMin);
      s.volume = 4.18879f * r * r * r;
      s.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      float radialScale = 0.0f;
      for (int i = 0; i < 3; ++i)
        if (i != axis) radialScale = std::max(radialScale, scale[i]);
      float r = std::max(std::abs(desc.radius) * radialScale, kMin);
      float cylinder = std::max(std::abs(desc.height) * scale[axis] - 2.0f * r, 0.0f);
      s.volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
      if (axis == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!desc.mesh || desc.mesh->indices.size() < 3 || desc.mesh->vertices.empty()) return false;
      s.mesh = desc.mesh;
      const PhysicsMesh& m = *s.mesh;
      for (int32_t i : m.indices)
        if (i < 0 || static_cast<size_t>(i) >= m.vertices.size()) {
          Log::Error("MeshCollider triangles name a vertex that does not exist", &c);
          return false;
        }
      s.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(m.indices.size() / 3), const_cast<int*>(m.indices.data()), 3 * static_cast<int>(sizeof(int32_t)),
          static_cast<int>(m.vertices.size()), const_cast<btScalar*>(&m.vertices[0].x), static_cast<int>(sizeof(Vec3)));
      auto tri = std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true);
      if (scale != Vec3(1.0f)) tri->setLocalScaling(ToBt(scale));
      s.volume = 0.0f;
      s.shape = std::move(tri);
      break;
    }
  }
  s.shape->setUserPointer(&s);
  return true;
}

void WorldImpl::AddOwnObject(ColliderState& s) {
  Collider& c = *s.collider;
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&s);
    s.object->setUserIndex(kColliderObject);
  }
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A body's trigger moves with it; plain statics move only when their transform does.
  if (s.body) flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(c.Friction());
  o.setRestitution(c.Bounciness());
  Transform& t = c.GetTransform();
  btTransform pose = MakeTransform(t.TransformPoint(c.Center()), t.Rotation());
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  s.stamp = PoseStamp(t);
  world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Sleeping statics cost nothing against each other; a body's trigger stays awake.
  o.forceActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  s.objectInWorld = true;
  s.ownIndex = static_cast<int>(ownObjects.size());
  ownObjects.push_back(&s);
}

void WorldImpl::RemoveOwnObject(ColliderState& s) {
  WakeTouching(s.object.get());
  world.removeCollisionObject(s.object.get());
  s.objectInWorld = false;
  SwapRemove(ownObjects, &s, &ColliderState::ownIndex);
}

void WorldImpl::RemoveBodyFromWorld(BodyState& b) {
  WakeTouching(b.body.get());
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
  std::erase(bodiesInWorld, &b);
}

void WorldImpl::UpdateBodyMasks(BodyState& b) {
  b.layerBits = 0;
  b.collideMask = 0;
  for (ColliderState* p : b.parts) {
    b.layerBits |= 1u << p->layer;
    b.collideMask |= settings.collisionMasks[static_cast<size_t>(p->layer)];
  }
}

void WorldImpl::UpdateBody(BodyState* b) {
  b->dirty = false;
  if (b->inWorld) RemoveBodyFromWorld(*b);
  Rigidbody* rb = b->rigidbody;
  if (!rb) {
    // Its colliders look for another body or become static.
    for (ColliderState* p : b->parts) {
      p->body = nullptr;
      p->isPart = false;
      MarkCollider(p);
    }
    for (ColliderState* t : b->triggers) {
      if (t->objectInWorld) RemoveOwnObject(*t);
      t->body = nullptr;
      MarkCollider(t);
    }
    SwapRemove(allBodies, b, &BodyState::allIndex);
    delete b;
    return;
  }
  bool on = rb->IsActiveAndEnabled();
  for (ColliderState* t : b->triggers) {
    if (on && !t->objectInWorld) AddOwnObject(*t);
    if (!on && t->objectInWorld) RemoveOwnObject(*t);
  }
  b->body->setCollisionShape(nullptr);
  b->compound.reset();
  UpdateBodyMasks(*b);
  if (b->parts.empty()) return;

  // Parts in the body object's frame, then shifted so the centre of mass is the origin.
  Transform& bt = rb->GetTransform();
  Vec3 bodyPos = bt.Position();
  Quat bodyRot = bt.Rotation();
  Quat invRot = glm::inverse(bodyRot);
  Vec3 com(0.0f);
  float totalVolume = 0.0f;
  b->partsOnChildren = false;
  for (ColliderState* p : b->parts) {
    Collider& c = *p->collider;
    Transform& ct = c.GetTransform();
    Vec3 local = invRot * (ct.TransformPoint(c.Center()) - bodyPos);
    p->local = MakeTransform(local, invRot * ct.Rotation());
    p->stamp = PoseStamp(ct, &bt);
    if (&ct != &bt) b->partsOnChildren = true;
    float w = std::max(p->volume, 1e-6f);
    com += local * w;
    totalVolume += w;
  }
  com /= totalVolume;
  b->com = com;
  rb->_centerOfMass = com;
  for (ColliderState* p : b->parts) p->local.setOrigin(p->local.getOrigin() - ToBt(com));

  btRigidBody& body = *b->body;
  ColliderState* first = b->parts.front();
  bool single = b->parts.size() == 1 && first->local.getBasis() == btMatrix3x3::getIdentity();
  if (single) {
    body.setCollisionShape(first->shape.get());
  } else {
    // No child tree: with a few parts it is slower, and it allocates per pair.
    b->compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b->parts.size()));
    for (ColliderState* p : b->parts) b->compound->addChildShape(p->local, p->shape.get());
    body.setCollisionShape(b->compound.get());
  }
  body.setFriction(first->collider->Friction());
  body.setRestitution(first->collider->Bounciness());
  btTransform pose = MakeTransform(bodyPos + bodyRot * com, bodyRot);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b->stamp = PoseStamp(bt);
  b->depth = DepthOf(bt);
  world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b->inWorld = true;
  ApplyBodyProperties(*b);
  auto at = std::upper_bound(bodiesInWorld.begin(), bodiesInWorld.end(), b->depth,
                             [](int d, const BodyState* other) { return d < other->depth; });
  bodiesInWorld.insert(at, b);
}

void WorldImpl::ApplyBodyProperties(BodyState& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  const float dt = dampingStep;
  // Drag d per second: v shrinks by d × dt per step. Bullet damps by (1 − c)^dt.
  auto toBullet = [dt](float drag) {
    float perStep = std::max(0.0f, 1.0f - std::max(drag, 0.0f) * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
  };
  body.setDamping(toBullet(rb._drag), toBullet(rb._angularDrag));
  RigidbodyConstraints k = rb._constraints;
  auto free = [k](RigidbodyConstraints f) { return HasFlag(k, f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
  body.setSleepingThresholds(0.1f, 0.1f);

  bool kinematic = rb._isKinematic;
  bool switched = kinematic != b.kinematic;
  b.kinematic = kinematic;
  btCollisionShape* shape = body.getCollisionShape();
  if (kinematic) {
    // setMassProps(0) marks the body static; kinematic is what we want.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                           ~btCollisionObject::CF_STATIC_OBJECT);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (shape) shape->calculateLocalInertia(rb._mass, inertia);
    body.setMassProps(rb._mass, inertia);
    if (rb._useGravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(world.getGravity());
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    if (switched || body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  if (switched && b.inWorld) {
    // Keep the body where its transform is, and let pairs be judged afresh.
    Transform& t = rb.GetTransform();
    btTransform pose = MakeTransform(t.Position() + t.Rotation() * b.com, t.Rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    b.stamp = PoseStamp(t);
    CleanPairs(&body);
  }
}

void WorldImpl::CleanPairs(btCollisionObject* object) {
  if (btBroadphaseProxy* proxy = object->getBroadphaseHandle())
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
}

void WorldImpl::WakeTouching(const btCollisionObject* object) {
  // Bodies resting on something that moves or goes away must not sleep in the air.
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == object)
      other = m->getBody1();
    else if (m->getBody1() == object)
      other = m->getBody0();
    if (other && other->getUserIndex() == kBodyObject && !other->isStaticOrKinematicObject())
      const_cast<btCollisionObject*>(other)->activate(true);
  }
}

}  // namespace engine::detail
