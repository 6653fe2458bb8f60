/*
 * Paints a label at its font size in pixels, the shadow first so that the letters cover it.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Paint(UiPainter& painter, const UiLayout& layout) {
  if (_text.empty()) return;
  float size = _fontSize * layout.scale;
  Vec4 color = DrawColor();
  if (_shadow) {
    // The offset is at least one pixel: size 50 gives 3, size 10 gives 1 instead of 0.6.
    float o = std::max(1.0f, size * 0.06f);
    UiRect shifted{layout.rect.min + Vec2(o, -o), layout.rect.max + Vec2(o, -o)};
    painter.DrawText(_text, shifted, size, _bold, _alignment, Vec4(0.05f, 0.05f, 0.15f, 0.55f * color.a));
  }
  painter.DrawText(_text, layout.rect, size, _bold, _alignment, color);
}

}  // namespace engine
