#pragma once
// Decorative background shapes that keep growing from nothing: each object scales
// from zero to MaxScale over a duration drawn from [MinTime, MaxTime] seconds,
// after a start delay drawn from [0.1, 1.5] s, and starts again from zero, for as
// long as the component is enabled.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Kelvash {

class BackAnim final : public engine::Component {
 public:
  std::vector<engine::RectTransform*> Objects;
  float MinTime = 3.0f;
  float MaxTime = 20.0f;
  float MaxScale = 8.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Kelvash
