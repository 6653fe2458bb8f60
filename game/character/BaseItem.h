#pragma once
// Something lying on the arena that a fighter picks up by touching it. Items come
// from the object pool and never outlive the level they were placed in: when any
// scene unloads, an item that is out goes back to its pool. An item placed
// straight in a scene (not from a pool) is switched off instead. While it lies on
// a level's map, it goes as well once a ring has fallen and its cell no longer
// holds a standing, free ground tile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Scene;
}

namespace Kelvash::Level {
class BaseLevelMap;
}

namespace Kelvash::Items {

class BaseItem : public engine::Component {
 public:
  /// Returns the item's object to its pool (or switches it off).
  virtual void Deactivate();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSceneUnloaded(engine::Scene& scene);
  void OnMapUpdate();
  // The engine whose scene unloads this item hears (the one its scene ran in at Awake).
  engine::Engine* _subscribedTo = nullptr;
  // The map whose ring event this item hears while enabled.
  engine::Ref<Kelvash::Level::BaseLevelMap> _map;
};

/// Back to the pool that handed `object` out; an object no pool handed out is switched off.
void ReturnItemObject(engine::GameObject& object);

}  // namespace Kelvash::Items
