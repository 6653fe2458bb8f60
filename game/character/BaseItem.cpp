/*
 * Ties an item's stay to two events. The scene handler lives from Awake to OnDestroy, the map
 * handler only while the item is enabled, and each is removed from the very object it was added
 * to, which is why both are remembered.
 */
#include "game/character/BaseItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/level/base/BaseLevelMap.h"

namespace Kelvash::Items {

void ReturnItemObject(engine::GameObject& object) {
  if (Torvane::LifetimeManagement::LifetimePool::RestoreInstance(&object)) return;
  object.SetActive(false);
}

void BaseItem::Deactivate() { ReturnItemObject(GetGameObject()); }

void BaseItem::Awake() {
  if (engine::Engine* engine = GetEngine()) {
    engine->Scenes().SceneUnloaded.Add<&BaseItem::OnSceneUnloaded>(this);
    _subscribedTo = engine;
  }
}

void BaseItem::OnEnable() {
  if (Level::BaseLevelMap* map = Level::BaseLevelMap::Instance()) {
    map->OnMapUpdate.Add<&BaseItem::OnMapUpdate>(this);
    _map = map;
  }
}

void BaseItem::OnDisable() {
  // Uses the remembered map, as Instance() may name another one by now; if the remembered map is
  // gone there is nothing to remove.
  if (Level::BaseLevelMap* map = _map.Get()) map->OnMapUpdate.Remove<&BaseItem::OnMapUpdate>(this);
  _map.Reset();
}

void BaseItem::OnMapUpdate() {
  Level::BaseLevelMap* map = Level::BaseLevelMap::Instance();
  // Without a current map the item stays where it is.
  if (map && !map->IsPlatformActiveAndEmpty(GetTransform().Position())) Deactivate();
}

void BaseItem::OnDestroy() {
  if (!_subscribedTo) return;
  _subscribedTo->Scenes().SceneUnloaded.Remove<&BaseItem::OnSceneUnloaded>(this);
  _subscribedTo = nullptr;
}

void BaseItem::OnSceneUnloaded(engine::Scene& /*scene*/) {
  if (IsActiveAndEnabled()) Torvane::LifetimeManagement::LifetimePool::RestoreInstance(&GetGameObject());
}

}  // namespace Kelvash::Items
