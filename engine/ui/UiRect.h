#pragma once
// A rectangle on the screen in pixels, origin bottom-left, y up.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
};

/// Where a rect sits on the screen and how many pixels one canvas unit covers there.
struct UiLayout {
  UiRect rect;
  float scale = 1.0f;
};

}  // namespace engine
