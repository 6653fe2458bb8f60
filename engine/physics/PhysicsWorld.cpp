/*
 * Puts the public physics interface in front of a WorldImpl, which holds the Bullet world, the
 * settings and the body lists. The constructor hooks stepping and event dispatch into the engine's
 * frame and the destructor takes them out again. Setters for gravity and layer collisions change
 * the stored settings and then pass the change on to Bullet's side. The accessors of RaycastHit
 * and Collision are here too, leading from a collider to its body, object or transform, or to null
 * when there is none.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings) {
  if (detail::WorldImpl::Of(&engine)) Log::Error("This engine already has a physics world; the newer one is used");
  // Must run before the settings are moved into the WorldImpl below. Empty names are skipped, so
  // those layers keep the name they have.
  for (int i = 0; i < Layers::kCount; ++i)
    if (!settings.layerNames[static_cast<size_t>(i)].empty()) Layers::SetName(i, settings.layerNames[static_cast<size_t>(i)]);
  _impl = std::make_unique<detail::WorldImpl>(engine, std::move(settings));
  // The back pointer is what lets Of turn the WorldImpl it finds into the public world.
  _impl->owner = this;
  // The hooks capture this raw pointer, not the PhysicsWorld, so they must be removed before the
  // WorldImpl is destroyed.
  detail::WorldImpl* impl = _impl.get();
  _impl->stepHook = engine.AddHook(FramePhase::PhysicsStep, [impl] { impl->Step(Time::FixedDeltaTime()); });
  _impl->eventsHook = engine.AddHook(FramePhase::PhysicsEvents, [impl] { impl->DispatchEvents(); });
  engine.LayerChanged.Add<&detail::WorldImpl::OnLayerChanged>(impl);
}

PhysicsWorld::~PhysicsWorld() {
  // The members are destroyed after this body has run, so the WorldImpl is still alive while its
  // hooks and its LayerChanged handler are removed.
  Engine& engine = _impl->engine;
  engine.RemoveHook(_impl->stepHook);
  engine.RemoveHook(_impl->eventsHook);
  engine.LayerChanged.Remove<&detail::WorldImpl::OnLayerChanged>(_impl.get());
}

PhysicsWorld* PhysicsWorld::Of(const Engine* engine) {
  detail::WorldImpl* w = detail::WorldImpl::Of(engine);
  return w ? w->owner : nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return Of(Engine::Current()); }

const PhysicsSettings& PhysicsWorld::Settings() const { return _impl->settings; }
Vec3 PhysicsWorld::Gravity() const { return _impl->settings.gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  // Gravity is held twice: Gravity() answers from the settings, while Bullet steps with its own
  // copy, so both are written.
  _impl->settings.gravity = gravity;
  _impl->world.setGravity(detail::ToBt(gravity));
  for (detail::BodyState* b : _impl->bodiesInWorld) b->body->activate(true);
}

bool PhysicsWorld::QueriesHitTriggers() const { return _impl->settings.queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _impl->settings.queriesHitTriggers = hit; }
bool PhysicsWorld::LayersCollide(int a, int b) const { return _impl->settings.LayersCollide(a, b); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  _impl->settings.SetLayerCollision(a, b, collide);
  // Masks are updated for allBodies, not just those in the world, while the pair cleaning below
  // covers only bodiesInWorld.
  for (detail::BodyState* body : _impl->allBodies) _impl->UpdateBodyMasks(*body);
  // Pairs already found are judged again at the next step.
  for (detail::BodyState* body : _impl->bodiesInWorld) _impl->CleanPairs(body->body.get());
}

void PhysicsWorld::Step(float deltaTime) { _impl->Step(deltaTime); }
void PhysicsWorld::DispatchEvents() { _impl->DispatchEvents(); }
void PhysicsWorld::SyncChanges() { _impl->Flush(); }

// A snapshot built on each call from three sources: Bullet's own world and pair cache, the
// counters and lists of the WorldImpl, and the shared Bullet memory counts.
PhysicsStats PhysicsWorld::Stats() const {
  PhysicsStats s;
  s.objectsInWorld = _impl->world.getNumCollisionObjects();
  s.bodiesInWorld = static_cast<int>(_impl->bodiesInWorld.size());
  s.broadphasePairs = _impl->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
  s.touchingPairs = static_cast<int>(_impl->currentPairs.size());
  s.steps = _impl->steps;
  s.sweepsInClosedForm = _impl->sweepsInClosedForm;
  s.sweepsByBullet = _impl->sweepsByBullet;
  s.raysInClosedForm = _impl->raysInClosedForm;
  s.raysByBullet = _impl->raysByBullet;
  s.rayObjectsByBullet = _impl->rayObjectsByBullet;
  detail::BulletMemoryCounts m = detail::BulletMemoryStats();
  s.bulletAllocations = m.requests;
  s.bulletHeapAllocations = m.heapAllocations;
  return s;
}

// --- Small records ---------------------------------------------------------------

RaycastHit::RaycastHit(Collider* collider, Vec3 point, Vec3 normal, float distance)
    : _collider(collider), _point(point), _normal(normal), _distance(distance) {}

Rigidbody* RaycastHit::GetRigidbody() const {
  Collider* c = GetCollider();
  return c ? c->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
  Collider* c = GetCollider();
  return c ? &c->GetTransform() : nullptr;
}

GameObject* Collision::GetGameObject() const {
  // The body comes first, so touching a collider on a child object yields the object that carries
  // the rigid body. Without a body the collider's own object is given, and null when neither can
  // be reached.
  if (Rigidbody* b = _otherBody.Get()) return &b->GetGameObject();
  if (Collider* c = _other.Get()) return &c->GetGameObject();
  return nullptr;
}

Transform* Collision::GetTransform() const {
  GameObject* g = GetGameObject();
  return g ? &g->GetTransform() : nullptr;
}

}  // namespace engine
