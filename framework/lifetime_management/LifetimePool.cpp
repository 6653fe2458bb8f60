/*
 * Moves records of prefab copies between two lists per template, one for copies in the pool and
 * one for copies handed out. Handing out also enters the copy's id in a map and queues its
 * poolables, which the end-of-frame hook picks before topping up the pools. Taking back goes by
 * that map, whether asked for directly or reached when a delay runs out in Update. The static
 * calls go through Instance() and do nothing once the pool has stopped. The poolables of the copy
 * at hand sit in one shared scratch list, refilled by each collection.
 */
#include "framework/lifetime_management/LifetimePool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Torvane::LifetimeManagement {

namespace {

constexpr const char* kPoolSceneName = "Pool";

LifetimePool* FindInLoadedScenes(engine::Engine& engine) {
  engine::SceneManager& scenes = engine.Scenes();
  for (size_t s = 0; s < scenes.SceneCount(); ++s) {
    engine::Scene* scene = scenes.GetSceneAt(s);
    for (size_t r = 0; r < scene->RootCount(); ++r)
      if (auto* found = scene->Root(r)->GetComponentInChildren<LifetimePool>()) return found;
  }
  return nullptr;
}

// Logs an exception from one component's call and carries on, so the copy's other components still
// get theirs and the pool's records stay in step. The cast gives the log its object, or null if
// the poolable is not an engine object.
template <class F>
void Guarded(ILifetimePoolable* poolable, F&& call) {
  try {
    call();
  } catch (...) {
    engine::Log::CurrentException(dynamic_cast<const engine::Object*>(poolable));
  }
}

}  // namespace

// ---- Pool -------------------------------------------------------------------

LifetimePool::Pool::Pool(LifetimePool& owner, engine::PrefabPtr prefab, int maxObjects)
    : _owner(owner), _template(std::move(prefab)), _targetScene(owner._poolScene), _maxObjects(maxObjects) {}

// Raising the size from 10 to 12 fills the pool until it holds 13 copies, counting those handed
// out. An equal or smaller value changes nothing.
void LifetimePool::Pool::SetMaxObjects(int value) {
  if (value <= _maxObjects) return;
  _maxObjects = value;
  Populate();
}

void LifetimePool::Pool::Populate() {
  // "At most" on purpose: a fresh pool holds one copy more than its size.
  while (HeldCount() <= _maxObjects) CreateCopy();
}

LifetimePool::Pool::PoolObject& LifetimePool::Pool::CreateCopy() {
  std::unique_ptr<engine::GameObject> built = engine::BuildPrefab(*_template);
  // The pose is read from the first copy, before it is placed in a scene or moved by a user. It is
  // read again if the pool has lost all its copies.
  if (_inPoolObjects.empty() && _outOfPoolObjects.empty()) {
    _position = built->GetTransform().Position();
    _rotation = built->GetTransform().Rotation();
  }
  if (!_targetScene) _targetScene = _owner.PoolSceneOrNew();
  // Without a pool scene, as when the pool was found in a scene but has not woken yet, the copy
  // goes where new objects go.
  engine::Scene* scene = _targetScene ? _targetScene : &_owner.GetEngine()->Scenes().SceneForNewObjects();
  engine::GameObject& copy = scene->AddRoot(std::move(built));
  copy.SetActive(false);
  _owner.CollectPoolables(copy);
  // Constructing here leaves only Pick for the hand-out; a LifetimeComponent that wakes later sees
  // its flag set and does not construct twice.
  for (ILifetimePoolable* p : _owner._scratch) Guarded(p, [p] { p->ForceConstruct(); });
  // Any copy may sit in either list: room for all of them in both, so that handing
  // copies out and taking them back never grows a list in the middle of a fight.
  const size_t held = _inPoolObjects.size() + _outOfPoolObjects.size() + 1;
  // Doubling keeps the number of reallocations low: a ninth copy with room for 8 makes room for
  // 16, not 9.
  for (auto* list : {&_inPoolObjects, &_outOfPoolObjects})
    if (list->capacity() < held) list->reserve(std::max(held, 2 * list->capacity()));
  _inPoolObjects.push_back({&copy, copy.GetInstanceID()});
  _owner.RoomForCopies(++_owner._copiesMade);
  return _inPoolObjects.back();
}

// ---- LifetimePool -----------------------------------------------------------

LifetimePool::LifetimePool() { ReceiveEngineUpdates(engine::EngineUpdates::Frame); }

// Covers a pool that goes away without OnDestroy; after OnDestroy the instance no longer matches
// and nothing is left to do here.
LifetimePool::~LifetimePool() {
  Statics& s = State();
  if (s.instance == this) {
    s.instance = nullptr;
    s.stopped = true;
  }
}

// The state is static and outlives a single run, so a new run first clears the old pointer and the
// stopped flag.
LifetimePool::Statics& LifetimePool::State() {
  static Statics s;
  if (s.run.BeginIfNew()) {
    s.instance = nullptr;
    s.stopped = false;
  }
  return s;
}

bool LifetimePool::IsRunning() {
  Statics& s = State();
  return s.run.Followed() != nullptr && !s.run.Quitting() && !s.stopped;
}

LifetimePool* LifetimePool::Instance() {
  if (!IsRunning()) return nullptr;
  Statics& s = State();
  if (s.instance) return s.instance;
  // A pool found this way may not have woken yet. Its own Awake later sees itself as the instance
  // and still does the full set-up.
  if (LifetimePool* found = FindInLoadedScenes(*s.run.Followed())) return s.instance = found;
  engine::GameObject& object = engine::GameObject::Create("LifetimePool");
  object.AddComponent<LifetimePool>();  // its Awake records it
  return s.instance;
}

void LifetimePool::Awake() {
  Statics& s = State();
  // A second pool removes its own object. Since it never becomes the instance, its OnDestroy
  // returns early and does not stop the real one.
  if (s.instance && s.instance != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  // Must come before the AddPool calls below, which reach this object through Instance(). The
  // engine pointer is likewise needed before PoolSceneOrNew, which makes no scene without it.
  s.instance = this;
  _engine = GetEngine();
  engine::Engine* engine = _engine;
  engine->Scenes().DontDestroyOnLoad(GetGameObject());
  PoolSceneOrNew();
  engine->Scenes().SceneUnloaded.Add<&LifetimePool::OnSceneUnloaded>(this);
  _lateHook = engine->AddHook(engine::FramePhase::LateUpdate, [this] { EndOfFrame(); });
  for (const engine::PrefabPtr& prefab : _templates) AddPool(prefab, _initialSpawnCount);
}

void LifetimePool::OnDestroy() {
  Statics& s = State();
  if (s.instance != this) return;
  s.instance = nullptr;
  // From here on Instance() returns null instead of creating a new pool, so late calls during
  // teardown do nothing.
  s.stopped = true;
  _pickPoolables.clear();
  engine::Engine* engine = _engine;
  // Null when the pool never woke; then there is no hook or scene handler to remove.
  if (!engine) return;
  engine->RemoveHook(_lateHook);
  engine->Scenes().SceneUnloaded.Remove<&LifetimePool::OnSceneUnloaded>(this);
  // At shut-down every scene goes anyway.
  if (!engine->IsShuttingDown() && engine->Scenes().IsLoaded(_poolScene)) engine->Scenes().UnloadSceneAsync(*_poolScene);
}

engine::Scene* LifetimePool::PoolSceneOrNew() {
  if (_poolScene || !_engine) return _poolScene;
  _poolScene = _engine->Scenes().GetSceneByName(kPoolSceneName);
  if (!_poolScene) _poolScene = &_engine->Scenes().CreateScene(kPoolSceneName);
  return _poolScene;
}

// A single-scene load unloads the pool's scene too, and its copies with it: the
// pools forget the scene and the gone copies, and the next copy made opens a new
// "Pool" scene.
void LifetimePool::OnSceneUnloaded(engine::Scene& scene) {
  if (&scene != _poolScene) return;
  _poolScene = nullptr;
  for (auto& pool : _pools) {
    if (pool->_targetScene == &scene) pool->_targetScene = nullptr;
    std::erase_if(pool->_inPoolObjects, [](const Pool::PoolObject& o) { return !engine::Object::IsAlive(o.instanceID); });
    // Walks backwards because ForgetDestroyed fills the gap with the last entry, which has already
    // been checked by then.
    for (size_t i = pool->_outOfPoolObjects.size(); i-- > 0;)
      if (!engine::Object::IsAlive(pool->_outOfPoolObjects[i].instanceID)) ForgetDestroyed(pool->_outOfPoolObjects[i].instanceID);
  }
}

const LifetimePool::Pool* LifetimePool::FindPool(const engine::PrefabPtr& prefab) const {
  auto it = _templatesHashPool.find(prefab.get());
  return it == _templatesHashPool.end() ? nullptr : it->second;
}

// The spawn count matters only when the pool is made. Pools are held by pointer, so the addresses
// in both maps stay valid while the vector of pools grows.
LifetimePool::Pool& LifetimePool::PoolFor(const engine::PrefabPtr& prefab, int spawnCount) {
  if (auto it = _templatesHashPool.find(prefab.get()); it != _templatesHashPool.end()) return *it->second;
  _pools.push_back(std::unique_ptr<Pool>(new Pool(*this, prefab, spawnCount)));
  Pool& pool = *_pools.back();
  _templatesHashPool.emplace(prefab.get(), &pool);
  pool.Populate();
  return pool;
}

void LifetimePool::AddPool(const engine::PrefabPtr& prefab, int spawnCount) {
  LifetimePool* self = prefab ? Instance() : nullptr;
  if (!self) return;
  if (auto it = self->_templatesHashPool.find(prefab.get()); it != self->_templatesHashPool.end()) {
    it->second->_maxObjects = spawnCount;  // a resize only; nothing is made now
    return;
  }
  self->PoolFor(prefab, spawnCount);
}

void LifetimePool::Reserve(const engine::PrefabPtr& prefab, int count) {
  LifetimePool* self = prefab ? Instance() : nullptr;
  if (!self) return;
  Pool& pool = self->PoolFor(prefab, self->_initialSpawnCount);
  // Reservations add up among themselves, but against the pool's size the larger one counts: size
  // 10 with 24 reserved gives max(10, 24) + 5 = 29. Giving back too much stops at 0.
  pool._reserved = std::max(0, pool._reserved + count);
  // Room for every copy the pool may hold, in or out, so that handing out and
  // taking back allocates nothing once the copies exist.
  const auto room = static_cast<size_t>(std::max(pool._maxObjects, pool._reserved) + pool._additionalObjects);
  pool._inPoolObjects.reserve(room);
  pool._outOfPoolObjects.reserve(room);
}

engine::GameObject* LifetimePool::GetInstance(const engine::PrefabPtr& prefab, engine::Transform* parent,
                                              engine::Vec3 position, engine::Quat rotation) {
  LifetimePool* self = prefab ? Instance() : nullptr;
  if (!self) return nullptr;
  return self->HandOut(self->PoolFor(prefab, self->_initialSpawnCount), parent, position, rotation);
}

engine::GameObject* LifetimePool::GetInstance(const engine::PrefabPtr& prefab, engine::Transform* parent) {
  LifetimePool* self = prefab ? Instance() : nullptr;
  if (!self) return nullptr;
  // PoolFor fills a new pool before returning, so with a spawn count of 0 or more the template's
  // pose is known by the time it is read below.
  Pool& pool = self->PoolFor(prefab, self->_initialSpawnCount);
  return self->HandOut(pool, parent, pool._position, pool._rotation);
}

engine::GameObject* LifetimePool::HandOut(Pool& pool, engine::Transform* parent, engine::Vec3 position,
                                          engine::Quat rotation) {
  if (pool._inPoolObjects.empty()) {
    if (pool._maxObjects != kUnlimited) pool.SetMaxObjects(pool._maxObjects + 1);
    // Raising the size makes no copy if the top-up had already gone past it: with size 10 and 15
    // copies all out, size 11 is already met, so one is made here.
    if (pool._inPoolObjects.empty()) pool.CreateCopy();
  }
  Pool::PoolObject entry{nullptr, 0};
  // A copy destroyed while it sat in the pool is dropped when met.
  while (!pool._inPoolObjects.empty() && !entry.sceneObject) {
    Pool::PoolObject last = pool._inPoolObjects.back();
    pool._inPoolObjects.pop_back();
    // Tested by id, because the stored pointer must not be followed once the object is gone.
    if (engine::Object::IsAlive(last.instanceID)) entry = last;
  }
  if (!entry.sceneObject) {
    entry = pool.CreateCopy();
    // CreateCopy files the new copy as in the pool; its record is dropped there because it joins
    // the handed-out list next.
    pool._inPoolObjects.pop_back();
  }
  pool._outOfPoolObjects.push_back(entry);

  engine::GameObject& copy = *entry.sceneObject;
  engine::Transform& transform = copy.GetTransform();
  if (transform.Parent() != parent) transform.SetParent(parent, true);
  transform.SetPositionAndRotation(position, rotation);
  copy.SetActive(true);

  CollectPoolables(copy);
  // Pick waits for the end of the frame, so the caller can still set up the copy first. The id
  // lets that pass skip a component destroyed in between.
  for (ILifetimePoolable* p : _scratch)
    _pickPoolables.push_back({p, dynamic_cast<engine::Object*>(p)->GetInstanceID()});
  // This entry is what marks the copy as handed out; a take-back without it is refused.
  _instancesHashPool.Set(entry.instanceID, &pool);
  return &copy;
}

bool LifetimePool::RestoreInstance(engine::GameObject* copy) {
  LifetimePool* self = copy ? Instance() : nullptr;
  return self && self->TakeBack(*copy);
}

bool LifetimePool::TakeBack(engine::GameObject& copy) {
  const int32_t id = copy.GetInstanceID();
  CancelDelayedRestore(id);
  CollectPoolables(copy);
  Pool** known = _instancesHashPool.Find(id);
  // Reached for an object no pool handed out, and for a copy taken back twice, since the first
  // take-back erased its entry. The object is still released, detached and switched off, but joins
  // no pool.
  if (!known) {
    engine::Log::Error("Cannot find " + copy.Name() + " in pool", &copy);
    for (ILifetimePoolable* p : _scratch) Guarded(p, [p] { p->Release(); });
    copy.GetTransform().SetParent(nullptr, true);
    copy.SetActive(false);
    return false;
  }
  Pool& pool = **known;
  _instancesHashPool.Erase(id);
  auto& out = pool._outOfPoolObjects;
  auto it = std::find_if(out.begin(), out.end(), [id](const Pool::PoolObject& o) { return o.instanceID == id; });
  if (it == out.end()) throw std::invalid_argument("Pooled copy " + copy.Name() + " is not among its pool's handed-out copies");
  pool._inPoolObjects.push_back(*it);
  *it = out.back();
  out.pop_back();

  for (ILifetimePoolable* p : _scratch) Guarded(p, [p] { p->Release(); });
  copy.SetActive(false);
  // Detached before the scene check, so the copy is a root of its own when it is moved.
  copy.GetTransform().SetParent(nullptr, true);
  if (!pool._targetScene) pool._targetScene = PoolSceneOrNew();
  if (pool._targetScene && copy.GetScene() != pool._targetScene)
    GetEngine()->Scenes().MoveGameObjectToScene(copy, *pool._targetScene);
  // A copy handed out and taken back within one frame still has its picks queued; left there, they
  // would initialize it while it lies in the pool.
  std::erase_if(_pickPoolables, [this](const Poolable& p) {
    return std::find(_scratch.begin(), _scratch.end(), p.poolable) != _scratch.end();
  });
  return true;
}

bool LifetimePool::RestoreInstance(int32_t instanceID) {
  LifetimePool* self = Instance();
  if (!self) return false;
  if (!self->_instancesHashPool.Contains(instanceID)) {
    engine::Log::Error("Cannot find object in pool");
    return false;
  }
  // If the object no longer exists, only its records are cleared, and the call still counts as a
  // success.
  if (auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::FindById(instanceID))) return self->TakeBack(*copy);
  self->ForgetDestroyed(instanceID);
  return true;
}

// A copy destroyed while handed out (with the object it was attached to, say):
// nothing is left to take back but its records.
void LifetimePool::ForgetDestroyed(int32_t instanceID) {
  CancelDelayedRestore(instanceID);
  Pool** known = _instancesHashPool.Find(instanceID);
  if (!known) return;
  Pool& pool = **known;
  _instancesHashPool.Erase(instanceID);
  auto& out = pool._outOfPoolObjects;
  auto it = std::find_if(out.begin(), out.end(), [instanceID](const Pool::PoolObject& o) { return o.instanceID == instanceID; });
  if (it == out.end()) return;
  *it = out.back();
  out.pop_back();
}

void LifetimePool::RestoreInstance(engine::GameObject* copy, float delay) {
  LifetimePool* self = copy ? Instance() : nullptr;
  if (!self || !copy->ActiveInHierarchy()) return;
  const int32_t id = copy->GetInstanceID();
  if (const size_t* index = self->_delayedRestoreIndexes.Find(id)) {
    DelayedRestore& pending = self->_delayedRestores[*index];
    // With 0.5 seconds left, a request for 2 sets 2, while one for 0.2 leaves 0.5.
    pending.delay = std::max(pending.delay, delay);
    return;
  }
  self->_delayedRestoreIndexes.Set(id, self->_delayedRestores.size());
  self->_delayedRestores.push_back({engine::Ref<engine::GameObject>(copy), id, delay});
}

void LifetimePool::CancelDelayedRestore(int32_t id) {
  const size_t* found = _delayedRestoreIndexes.Find(id);
  if (!found) return;
  // Copied out first, as the pointer leads into the map that the next line changes.
  const size_t index = *found;
  _delayedRestoreIndexes.Erase(id);
  size_t last = _delayedRestores.size() - 1;
  if (index != last) {
    _delayedRestores[index] = _delayedRestores[last];
    // The moved entry needs its new position: cancelling the first of a, b, c puts c at 0, and its
    // index must then say 0, not 2.
    _delayedRestoreIndexes.Set(_delayedRestores[index].id, index);
  }
  _delayedRestores.pop_back();
}

void LifetimePool::Update() {
  if (State().instance != this) return;
  const float dt = engine::Time::DeltaTime();
  // A take-back moves the last entry into the gap; that one is next handled in
  // the following frame.
  for (size_t i = 0; i < _delayedRestores.size(); ++i) {
    DelayedRestore& pending = _delayedRestores[i];
    pending.delay -= dt;
    // Only a delay below zero is due: 0.03 seconds at 0.016 per frame leaves 0.014, then -0.002,
    // so the copy goes back on the second frame.
    if (pending.delay >= 0.0f) continue;
    if (engine::GameObject* copy = pending.instance.Get())
      TakeBack(*copy);
    else
      ForgetDestroyed(pending.id);
  }
}

void LifetimePool::EndOfFrame() {
  if (State().instance != this) return;
  for (size_t i = 0; i < _pickPoolables.size(); ++i) {
    // Taken by value, and the loop goes by index, because a Pick may hand out more copies and so
    // grow this list; those are picked in the same pass.
    Poolable p = _pickPoolables[i];
    if (engine::Object::IsAlive(p.id)) Guarded(p.poolable, [&p] { p.poolable->Pick(); });
  }
  _pickPoolables.clear();
  for (auto& pool : _pools) {
    // Computed in 64 bits, since adding the extra copies to an unlimited size would overflow an
    // int.
    const int64_t wanted = std::max<int64_t>(pool->_maxObjects, pool->_reserved) + pool->_additionalObjects;
    if (pool->HeldCount() < wanted) {
      pool->CreateCopy();
      // One copy per frame over all pools spreads the cost; pools further down wait until those
      // before them are full.
      break;
    }
  }
}

// Every copy made may be out at once, each waiting for its timed take-back: the
// maps by copy id and the list of pending take-backs have room for all of them.
void LifetimePool::RoomForCopies(size_t copies) {
  _instancesHashPool.Reserve(copies);
  _delayedRestoreIndexes.Reserve(copies);
  if (_delayedRestores.capacity() < copies) _delayedRestores.reserve(std::max(copies, 2 * _delayedRestores.capacity()));
}

// The result holds only until the next call, as all users share the one list.
void LifetimePool::CollectPoolables(engine::GameObject& copy) {
  _scratch.clear();
  copy.GetComponentsInChildren<ILifetimePoolable>(_scratch, true);
}

}  // namespace Torvane::LifetimeManagement
