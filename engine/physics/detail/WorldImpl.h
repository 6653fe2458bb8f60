#pragma once
// The physics world's insides: Bullet objects and our records of them. Only the
// physics module's own sources include this header.
//
// Every enabled collider has a ColliderState. A solid collider that belongs to a
// body is a part of that body's shape (a btCompoundShape without a child tree, or
// the plain shape when there is one unrotated part). Every other collider (static
// ones, and triggers, also those of a body) has a collision object of its own that
// follows its transform. Records whose component changed are marked dirty and
// rebuilt by Flush before the next step or query. A collider that is switched
// off keeps its record, shape and collision object out of the world, so that a
// striking collider switched on and off per punch allocates nothing.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BroadphaseSnapshot.h"
#include "engine/physics/detail/ListenerCache.h"

namespace engine {
class Component;
class Engine;
class GameObject;
class ICollisionListener;
class Transform;
}  // namespace engine

namespace engine::detail {

struct WorldImpl;
struct BodyState;

// btCollisionObject::getUserIndex() tells which record its user pointer is.
inline constexpr int kBodyObject = 1;
inline constexpr int kColliderObject = 2;

struct ColliderState {
  WorldImpl* world = nullptr;
  Collider* collider = nullptr;  // null once the component is destroyed
  BodyState* body = nullptr;     // the body it is a part of, or whose trigger it is
  bool isPart = false;           // a solid part of body's shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::shared_ptr<const PhysicsMesh> mesh;   // keeps the triangles alive for Bullet
  std::unique_ptr<btCollisionObject> object; // own object (static collider or trigger)
  bool objectInWorld = false;
  bool trigger = false;
  bool dirty = false;
  bool shapeStale = true;  // build the shape again at the next update
  int layer = 0;
  uint64_t stamp = 0;     // own object: whole transform chain; part: chain below the body
  Vec3 scale{1.0f};       // world scale the shape was built for
  btTransform local;      // part: pose in the body frame (relative to the centre of mass)
  float volume = 0.0f;
  int allIndex = -1;
  int ownIndex = -1;      // index in WorldImpl::ownObjects while in the world
  ListenerCache listeners;  // of the collider's object
};

struct BodyState {
  WorldImpl* world = nullptr;
  Rigidbody* rigidbody = nullptr;  // null once the component is destroyed
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderState*> parts;     // shape order
  std::vector<ColliderState*> triggers;
  bool inWorld = false;
  bool dirty = false;
  bool kinematic = false;       // as applied to Bullet
  bool partsOnChildren = false; // some part sits on another object: check its pose each step
  uint32_t layerBits = 0;       // union of the parts' layers
  uint32_t collideMask = 0;     // union of what those layers collide with
  uint64_t stamp = 0;
  int depth = 0;
  Vec3 com{0.0f};               // centre of mass in the body object's frame (world units)
  Vec3 preStepVelocity{0.0f};
  int allIndex = -1;
  ListenerCache listeners;  // of the body's object
};

/// One pair of colliders touching after a step. `a` has the lower instance id.
struct PairRecord {
  uint64_t key = 0;
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
  bool trigger = false;
  Vec3 velocityA{0.0f}, velocityB{0.0f};
  ContactPoint points[Collision::kMaxContacts];  // normals point from b towards a
  int pointCount = 0;
};

enum class EventKind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct ContactEvent {
  EventKind kind;
  PairRecord pair;
};

/// Re-checks layers and body kinds for every pair each step, so layer and
/// kinematic changes apply at once.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, WorldImpl& world) : btCollisionDispatcher(config), _world(world) {
    // Room for the contact manifolds of a crowded fight: the list's growth is a
    // heap allocation in the middle of a step.
    m_manifoldsPtr.reserve(2048);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  WorldImpl& _world;
};

/// Rejects pairs that can never matter when the broadphase first sees them: two
/// colliders of one body, or two colliders without a body.
struct BroadphaseFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// What the filters need to know of one collision object.
struct ObjectInfo {
  BodyState* owner = nullptr;
  ColliderState* own = nullptr;
  bool trigger = false;
  bool dynamic = false;
  uint32_t layers = 0;
  uint32_t collideMask = 0;
};

struct WorldImpl {
  WorldImpl(Engine& engine, PhysicsSettings settings);
  ~WorldImpl();

  static WorldImpl* Current();
  static WorldImpl* Of(const Engine* engine);

  // Component notifications.
  /// `shapeChanged`: the shape must be built again (not only the membership).
  static void ColliderChanged(Collider& collider, bool shapeChanged = true);
  static void ColliderDestroyed(Collider& collider);
  static void BodyChanged(Rigidbody& body, bool rehomeColliders);
  static void BodyPropertiesChanged(Rigidbody& body);
  static void BodyDestroyed(Rigidbody& body);
  void OnLayerChanged(GameObject& object);

  // Records.
  /// Makes records ahead for a body and a collider that first come on later.
  void ReserveRecord(const Rigidbody& body);
  void ReserveRecord(const Collider& collider);
  /// The record made ahead for the component, else a new one (either is as freshly made).
  BodyState* NewBodyState(const Rigidbody& body);
  ColliderState* NewColliderState(const Collider& collider);
  void MarkCollider(ColliderState* state);
  void MarkBody(BodyState* state);
  void Flush();
  void UpdateCollider(ColliderState* state);
  void UpdateBody(BodyState* state);
  void DetachCollider(ColliderState* state);
  void DeleteCollider(ColliderState* state);
  bool BuildShape(ColliderState& state);
  void AddOwnObject(ColliderState& state);
  void RemoveOwnObject(ColliderState& state);
  void RemoveBodyFromWorld(BodyState& state);
  void ApplyBodyProperties(BodyState& state);
  void UpdateBodyMasks(BodyState& state);
  void WakeTouching(const btCollisionObject* object);
  void CleanPairs(btCollisionObject* object);

  // Stepping.
  void Step(float dt);
  void SyncBeforeStep(float dt);
  void WriteBack();
  void SyncOwnObject(ColliderState& state, bool force);
  void GatherContacts();
  void DispatchEvents();
  void Deliver(const ContactEvent& event, bool sideA);
  /// `cache`: the target's listener cache, or null to look them up afresh.
  void CallListeners(GameObject& target, ListenerCache* cache, const ContactEvent& event, bool sideA, Collider& self,
                     Collider& other);

  // Filtering.
  ObjectInfo Describe(const btCollisionObject* object) const;
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  ColliderState* PartFor(const btCollisionObject* object, int childIndex) const;
  bool QueryAccepts(const ColliderState* state, uint32_t layerMask, bool hitTriggers) const;
  /// The record of a body, or null (no body, or not yet in any world).
  static const BodyState* StateOf(const Rigidbody* body) { return body ? body->_state : nullptr; }

  Engine& engine;
  PhysicsWorld* owner = nullptr;
  PhysicsSettings settings;
  float dampingStep = 0.02f;  // the step the drag conversion was made for

  btDefaultCollisionConfiguration config;
  FilteringDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  BroadphaseFilter broadphaseFilter;
  btCompoundCollisionAlgorithm::CreateFunc compoundPairCreate;
  BroadphaseSnapshot querySnapshot;  // the closed-form queries' copy of the broadphase trees

  std::vector<ColliderState*> allColliders;
  std::vector<BodyState*> allBodies;
  std::vector<ColliderState*> ownObjects;     // own collision objects in the world
  std::vector<BodyState*> bodiesInWorld;      // parents before children
  std::vector<ColliderState*> dirtyColliders;
  std::vector<BodyState*> dirtyBodies;
  std::vector<const btCollisionObject*> moved; // statics moved this step (their neighbours wake)

  // Records made ahead by ReserveRecord for the component named, untouched until taken.
  std::vector<std::pair<const Rigidbody*, BodyState*>> spareBodies;
  std::vector<std::pair<const Collider*, ColliderState*>> spareColliders;
  std::vector<PairRecord> currentPairs;
  std::vector<PairRecord> previousPairs;
  struct SortKey {
    uint64_t key;
    uint32_t index;
  };
  std::vector<SortKey> sortKeys;         // GatherContacts' scratch
  std::vector<PairRecord> sortedPairs;   // likewise
  std::vector<ContactEvent> events;
  std::vector<ListenerEntry> listenerScratch;
  std::vector<Collider*> colliderScratch;
  bool dispatching = false;

  uint64_t steps = 0;
  uint64_t sweepsInClosedForm = 0;  // SphereCastBatchClosedForm's casts, by who decided them
  uint64_t sweepsByBullet = 0;
  uint64_t raysInClosedForm = 0;  // RaycastUntilClosedForm's rays, likewise
  uint64_t raysByBullet = 0;
  uint64_t rayObjectsByBullet = 0;
  int stepHook = 0;
  int eventsHook = 0;
};

/// A hash of the transform chain's versions: changes whenever the transform or
/// any parent moves, turns, scales or is reparented. `stopAt` (excluded) ends the walk.
uint64_t PoseStamp(const Transform& transform, const Transform* stopAt = nullptr);

}  // namespace engine::detail
