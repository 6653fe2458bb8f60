#pragma once
// The object pool: inactive copies of prefab templates, kept in a scene of their
// own named "Pool", handed out and taken back. The ILifetimePoolable components of
// a copy are constructed once when the copy is made, initialized at the end of the
// frame in which the copy is handed out, and disposed when it is taken back.
//
// A pool per template holds MaxObjects + 1 copies when made and grows by one copy
// per frame (across all pools) up to MaxObjects + 5; asking an empty pool raises
// its size by one. One scene object, created on first use, kept across loads.
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "framework/lifetime_management/ILifetimePoolable.h"
#include "framework/time_management/ApplicationRun.h"

namespace engine {
class Engine;
class Scene;
}

namespace Torvane::LifetimeManagement {

class LifetimePool final : public engine::Component {
 public:
  static constexpr int kUnlimited = std::numeric_limits<int>::max();

  class Pool {
   public:
    struct PoolObject {
      engine::GameObject* sceneObject;
      int32_t instanceID;
    };

    const engine::PrefabPtr& Template() const { return _template; }
    int MaxObjects() const { return _maxObjects; }
    /// Only a larger value is taken; the pool then fills up to it.
    void SetMaxObjects(int value);
    int AdditionalObjects() const { return _additionalObjects; }
    /// Copies reserved by users (see LifetimePool::Reserve).
    int Reserved() const { return _reserved; }
    /// Copies held: in the pool plus handed out.
    int HeldCount() const { return static_cast<int>(_inPoolObjects.size() + _outOfPoolObjects.size()); }
    const std::vector<PoolObject>& InPoolObjects() const { return _inPoolObjects; }
    const std::vector<PoolObject>& OutOfPoolObjects() const { return _outOfPoolObjects; }

   private:
    friend class LifetimePool;
    Pool(LifetimePool& owner, engine::PrefabPtr prefab, int maxObjects);
    void Populate();
    PoolObject& CreateCopy();

    LifetimePool& _owner;
    engine::PrefabPtr _template;
    engine::Scene* _targetScene = nullptr;
    std::vector<PoolObject> _inPoolObjects;
    std::vector<PoolObject> _outOfPoolObjects;
    int _maxObjects = 0;
    int _additionalObjects = 5;
    int _reserved = 0;
    // The template's own pose, as a fresh copy stands.
    engine::Vec3 _position{0.0f};
    engine::Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  LifetimePool();
  ~LifetimePool() override;

  static bool IsRunning();
  /// The pool, found or created on demand; null once it stopped running.
  static LifetimePool* Instance();

  /// Makes the pool of a template, or sets the size of an existing one.
  static void AddPool(const engine::PrefabPtr& prefab, int spawnCount);
  /// Asks the pool of a template (made if needed) to hold `count` more copies
  /// than asked for so far, made by the end-of-frame top-up, one per frame: a
  /// user that will soon take many copies at once (every fighter's hit effects)
  /// finds them ready instead of the pool growing during the fight. A negative
  /// count gives a reservation back; copies already made stay.
  static void Reserve(const engine::PrefabPtr& prefab, int count);
  /// A copy placed under `parent` (null: at the root of the pool scene) at a world pose.
  static engine::GameObject* GetInstance(const engine::PrefabPtr& prefab, engine::Transform* parent,
                                         engine::Vec3 position, engine::Quat rotation);
  /// A copy at the template's own pose.
  static engine::GameObject* GetInstance(const engine::PrefabPtr& prefab, engine::Transform* parent);
  /// The same, returning the copy's T component (null if it has none).
  template <class T>
  static T* GetInstance(const engine::PrefabPtr& prefab, engine::Transform* parent) {
    engine::GameObject* copy = GetInstance(prefab, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetInstance(const engine::PrefabPtr& prefab, engine::Vec3 position, engine::Quat rotation) {
    return GetInstance<T>(prefab, nullptr, position, rotation);
  }
  template <class T>
  static T* GetInstance(const engine::PrefabPtr& prefab, engine::Transform* parent, engine::Vec3 position,
                        engine::Quat rotation) {
    engine::GameObject* copy = GetInstance(prefab, parent, position, rotation);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  /// Takes a copy back at once; true if a pool had handed it out. Cancels a
  /// pending delayed take-back of it.
  static bool RestoreInstance(engine::GameObject* copy);
  template <class T>
  static bool RestoreInstance(T* component) {
    return component && RestoreInstance(&component->GetGameObject());
  }
  static bool RestoreInstance(int32_t instanceID);
  /// Takes an active copy back after `delay` seconds of game time; a second request
  /// for the same copy keeps the larger delay.
  static void RestoreInstance(engine::GameObject* copy, float delay);

  // Scene fields.
  std::vector<engine::PrefabPtr>& Templates() { return _templates; }
  int InitialSpawnCount() const { return _initialSpawnCount; }
  void SetInitialSpawnCount(int count) { _initialSpawnCount = count; }

  const Pool* FindPool(const engine::PrefabPtr& prefab) const;
  engine::Scene* PoolScene() const { return _poolScene; }
  size_t PendingPickCount() const { return _pickPoolables.size(); }
  size_t PendingDelayedRestoreCount() const { return _delayedRestores.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Statics {
    TimeManagement::ApplicationRun run;
    LifetimePool* instance = nullptr;
    bool stopped = false;
  };
  struct Poolable {
    ILifetimePoolable* poolable;
    int32_t id;  // of its component, to skip one destroyed meanwhile
  };
  struct DelayedRestore {
    engine::Ref<engine::GameObject> instance;
    int32_t id;
    float delay;
  };
  static Statics& State();

  Pool& PoolFor(const engine::PrefabPtr& prefab, int spawnCount);
  engine::GameObject* HandOut(Pool& pool, engine::Transform* parent, engine::Vec3 position, engine::Quat rotation);
  bool TakeBack(engine::GameObject& copy);
  void CancelDelayedRestore(int32_t id);
  void ForgetDestroyed(int32_t instanceID);
  void CollectPoolables(engine::GameObject& copy);
  void RoomForCopies(size_t copies);
  engine::Scene* PoolSceneOrNew();
  void OnSceneUnloaded(engine::Scene& scene);
  void EndOfFrame();

  std::vector<engine::PrefabPtr> _templates;
  int _initialSpawnCount = 10;
  std::vector<std::unique_ptr<Pool>> _pools;
  std::unordered_map<const engine::Prefab*, Pool*> _templatesHashPool;
  // Flat maps by copy id: handing out and taking back allocate nothing once the
  // maps have held as many copies before.
  engine::IdMap<Pool*> _instancesHashPool{64};
  std::vector<Poolable> _pickPoolables;
  std::vector<Poolable> _picking;
  std::vector<DelayedRestore> _delayedRestores;
  engine::IdMap<size_t> _delayedRestoreIndexes{64};
  size_t _copiesMade = 0;  // over all pools
  std::vector<ILifetimePoolable*> _scratch;
  engine::Scene* _poolScene = nullptr;
  // The engine the pool woke in, whose end-of-frame hook it holds.
  engine::Engine* _engine = nullptr;
  int _lateHook = 0;
};

}  // namespace Torvane::LifetimeManagement
