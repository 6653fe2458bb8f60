#pragma once
// Easing curves: map a tween's linear progress (0..1) to how far along its value is.
// Every tweener starts with the manager's default ease, OutQuad (fast start, soft
// landing), unless it sets its own; sequences play their timeline linearly.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

namespace Easing {
/// The ease of every tweener that does not choose one.
inline constexpr Ease Default = Ease::OutQuad;
/// Eased progress for linear progress `t` in [0, 1]; 0 maps to 0 and 1 to 1 for every
/// curve (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace engine
