#pragma once
// Keeps its object on the ground plane right under a point of the screen (the
// main camera's view), so that something standing there stays in the same place
// on screen at any window size or orientation: a menu figure beside a window.
// A window taller than wide may use a point of its own, where a phone's stacked
// buttons leave room that a wide window's do not.
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class ScreenGroundAnchor final : public Component {
 public:
  ScreenGroundAnchor();

  /// 0..1 across and up the screen.
  Vec2 ViewportPoint() const { return _viewport; }
  void SetViewportPoint(Vec2 v) { _viewport = v; }
  /// The point while the screen is taller than wide; unset, ViewportPoint holds there too.
  std::optional<Vec2> PortraitViewportPoint() const { return _portraitViewport; }
  void SetPortraitViewportPoint(std::optional<Vec2> v) { _portraitViewport = v; }
  /// The point in use on a screen of `width` x `height` pixels (a square one counts as wide).
  Vec2 ViewportPointFor(int width, int height) const;
  /// Height of the ground plane, world units.
  float GroundHeight() const { return _groundHeight; }
  void SetGroundHeight(float v) { _groundHeight = v; }

  /// Moves the object there now; false when the camera does not see the ground at that point.
  bool Place();

 protected:
  void LateUpdate() override { Place(); }

 private:
  Vec2 _viewport{0.5f, 0.2f};
  std::optional<Vec2> _portraitViewport;
  float _groundHeight = 0.0f;
};

}  // namespace engine
