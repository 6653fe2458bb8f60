#pragma once
// The screen canvas that floating widgets (health bars, damage numbers) hang
// under. Instance() makes it on first use, from the template the game supplies
// or, without one, as a plain canvas; once destroyed (its scene unloaded) the
// next call makes a new one.
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"

class DynamicCanvas final : public engine::Component {
 public:
  static DynamicCanvas* Instance();
  /// The template to build the canvas from (the game's resources hold one named "DynamicCanvas").
  static void SetTemplate(engine::PrefabPtr prefab);

 protected:
  void OnDestroy() override;
};
