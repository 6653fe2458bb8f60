#pragma once
// Makes an item on the floor easy to spot: it turns about the vertical axis and
// bobs up and down around the height it was placed at.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Kelvash::Items {

class ItemBob : public engine::Component {
 public:
  ItemBob();

  float DegreesPerSecond = 90.0f;
  /// Height of the bob above and below the rest height, world units.
  float Amplitude = 0.12f;
  /// Seconds for one bob up and down.
  float Period = 1.6f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vec3 _rest{0.0f};
  float _phase = 0.0f;
};

}  // namespace Kelvash::Items
