#pragma once
#include <vector>
// Hands out the things lying on the arena from the object pool: weapon items where
// a box burst, and now and then a buff item where an obstacle broke. One per level
// scene, bound by the level's installer with that level's ThingConfig.
#include "engine/assets/Prefab.h"
#include "engine/math/Math.h"

namespace Kelvash::Items {
class GloveItem;
}

namespace Kelvash::Thing {

class ThingConfig;

class ThingManager {
 public:
  /// `config` must outlive the manager (a settings record of the scope above).
  explicit ThingManager(const ThingConfig& config);

  /// What a broken obstacle drops, or null: nothing on 4 draws of 10 (0, 3, 6, 9
  /// of a draw in 0..9), else one of the entries marked IsBoxDrop, uniformly
  /// (null when none is marked).
  engine::PrefabPtr GetDropThing() const;
  /// A weapon item from the pool at `pos` (no rotation, no parent) showing one random
  /// look, returned to the pool if nobody takes it in time. Null without a template.
  Items::GloveItem* GetGlove(engine::Vec3 pos) const;
  /// The same in the cycling mode (looks take turns, no timed return).
  Items::GloveItem* GetRandomGlove(engine::Vec3 pos) const;

  const ThingConfig& Config() const { return _config; }

 private:
  Items::GloveItem* TakeGlove(engine::Vec3 pos) const;

  const ThingConfig& _config;
  // The draw's candidates, refilled per draw; it keeps its room, so a break in the
  // middle of a fight allocates nothing.
  mutable std::vector<engine::PrefabPtr> _droppable;
};

}  // namespace Kelvash::Thing
