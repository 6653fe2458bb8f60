/*
 * Picks drop prefabs from the config and takes weapon items from the pool. GetDropThing only
 * chooses a prefab and leaves spawning to its caller, while the two glove getters share TakeGlove
 * and differ in the mode they set on the instance they got.
 */
#include "game/level/thing/ThingManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/GloveItem.h"
#include "game/level/thing/ThingConfig.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Thing {

using Utils::RandUtils;

ThingManager::ThingManager(const ThingConfig& config) : _config(config) {
  // Room for every entry, the most that one draw can collect.
  _droppable.reserve(config.ThingsItems.size());
}

engine::PrefabPtr ThingManager::GetDropThing() const {
  if (RandUtils::Range(0, 10) % 3 == 0) return nullptr;
  // The list is a member, so candidates left from the last draw would pile up; clear() keeps the
  // reserved room.
  _droppable.clear();
  for (const ThingConfig::ThingsItem& item : _config.ThingsItems)
    if (item.IsBoxDrop && item.Thing) _droppable.push_back(item.Thing);
  if (_droppable.empty()) return nullptr;
  return RandUtils::GetRandomObject(_droppable);
}

Items::GloveItem* ThingManager::TakeGlove(engine::Vec3 pos) const {
  if (!_config.GloveItem) {
    engine::Log::Error("ThingConfig has no GloveItem template");
    return nullptr;
  }
  return Torvane::LifetimeManagement::LifetimePool::GetInstance<Items::GloveItem>(_config.GloveItem, pos,
                                                                                  engine::QuatIdentity);
}

Items::GloveItem* ThingManager::GetGlove(engine::Vec3 pos) const {
  Items::GloveItem* glove = TakeGlove(pos);
  if (glove) glove->SetGlove();
  return glove;
}

Items::GloveItem* ThingManager::GetRandomGlove(engine::Vec3 pos) const {
  Items::GloveItem* glove = TakeGlove(pos);
  if (glove) glove->SetRandom();
  return glove;
}

}  // namespace Kelvash::Thing
