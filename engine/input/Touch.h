#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Screen pixels, origin at the bottom-left corner, y up.
  Vec2 position{0.0f};
  /// Movement since the previous frame, pixels.
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
