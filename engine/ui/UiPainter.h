#pragma once
// What widgets draw with. The windowed build paints through ImGui's draw lists;
// headless runs have no painter and widgets only do their logic.
// Coordinates are screen pixels, origin bottom-left, y up; colours RGBA 0..1.
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  /// `rounding` in pixels.
  virtual void FillRect(const UiRect& rect, Vec4 color, float rounding) = 0;
  virtual void StrokeRect(const UiRect& rect, Vec4 color, float rounding, float thickness) = 0;
  virtual void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Vec4 color) = 0;
  virtual void FillCircle(Vec2 center, float radius, Vec4 color) = 0;
  /// A pie slice of a circle from angle a0 to a1 (radians, counter-clockwise from +x).
  virtual void FillArc(Vec2 center, float radius, float a0, float a1, Vec4 color) = 0;
  /// A picture stretched over `rect`, showing the part `uvMin`..`uvMax` (0..1, y up).
  virtual void DrawSprite(const Sprite& sprite, const UiRect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 tint) = 0;
  /// A GL texture whose rows run bottom-up (a camera's picture) stretched over `rect`.
  /// Painters without GL show a plain box instead.
  virtual void DrawTexture(uint32_t textureId, const UiRect& rect, Vec4 tint) {
    (void)textureId;
    FillRect(rect, tint * Vec4(0.5f, 0.5f, 0.5f, 0.25f), 0.0f);
  }
  /// `size` in pixels; text lines split at '\n'.
  virtual void DrawText(std::string_view text, const UiRect& rect, float size, bool bold, TextAnchor anchor,
                        Vec4 color) = 0;
  virtual Vec2 MeasureText(std::string_view text, float size, bool bold) = 0;
  /// Limits drawing to the intersection with the current clip until PopClip.
  virtual void PushClip(const UiRect& rect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine
