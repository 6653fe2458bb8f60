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
  if (engine::Engine* engine = engine::Engine::Current()) {
    engine->Scenes().SceneUnloaded.Add<&BaseItem::OnSceneUnloaded>(this);
    _subscribed = true;
  }
}

void BaseItem::OnEnable() {
  if (Level::BaseLevelMap* map = Level::BaseLevelMap::Instance()) {
    map->OnMapUpdate.Add<&BaseItem::OnMapUpdate>(this);
    _map = map;
  }
}

void BaseItem::OnDisable() {
  if (Level::BaseLevelMap* map = _map.Get()) map->OnMapUpdate.Remove<&BaseItem::OnMapUpdate>(this);
  _map.Reset();
}

void BaseItem::OnMapUpdate() {
  Level::BaseLevelMap* map = Level::BaseLevelMap::Instance();
  if (map && !map->IsPlatformActiveAndEmpty(GetTransform().Position())) Deactivate();
}

void BaseItem::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (engine::Engine* engine = engine::Engine::Current())
    engine->Scenes().SceneUnloaded.Remove<&BaseItem::OnSceneUnloaded>(this);
}

void BaseItem::OnSceneUnloaded(engine::Scene& /*scene*/) {
  if (IsActiveAndEnabled()) Torvane::LifetimeManagement::LifetimePool::RestoreInstance(&GetGameObject());
}

}  // namespace Kelvash::Items
