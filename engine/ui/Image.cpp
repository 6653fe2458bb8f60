/*
 * Draws a tinted box, circle or picture, whole or in part, and tests points against it. Paint
 * settles how much is visible: a full image goes straight to PaintShape, a linear fill clips
 * PaintShape to a strip, and a radial fill draws a pie without consulting the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Image::SetFillAmount(float v) { _fillAmount = std::clamp(v, 0.0f, 1.0f); }

void Image::PaintShape(UiPainter& painter, const UiLayout& layout, Vec4 color) {
  const UiRect& r = layout.rect;
  if (!_sprite) {
    painter.FillRect(r, color, 0.0f);
    return;
  }
  switch (_sprite->Shape()) {
    case SpriteShape::RoundedRect: {
      // Scaled to pixels and capped at half the shorter side: radius 20 at scale 2 is 40, but a
      // 100 by 60 box limits it to 30.
      float rounding = std::min(_sprite->CornerRadius() * layout.scale, std::min(r.Width(), r.Height()) * 0.5f);
      painter.FillRect(r, color, rounding);
      if (_outline) painter.StrokeRect(r, Vec4(Vec3(color) * 0.6f, color.a), rounding, std::max(1.0f, 3.0f * layout.scale));
      break;
    }
    case SpriteShape::Circle:
      painter.FillCircle(r.Center(), std::min(r.Width(), r.Height()) * 0.5f, color);
      break;
    case SpriteShape::Texture:
      painter.DrawSprite(*_sprite, r, Vec2(0.0f), Vec2(1.0f), color);
      break;
  }
}

void Image::Paint(UiPainter& painter, const UiLayout& layout) {
  Vec4 color = DrawColor();
  if (color.a <= 0.0f) return;
  if (_type == ImageType::Simple || _fillAmount >= 1.0f) {
    PaintShape(painter, layout, color);
    return;
  }
  if (_fillAmount <= 0.0f) return;
  const UiRect& r = layout.rect;
  if (_fillMethod == FillMethod::Radial360) {
    // Clockwise from the top, as cooldown pies run.
    float start = kPi * 0.5f;
    // Angles grow counter-clockwise, so the pie ends at the top and its start moves back: 0.25
    // covers 0 to a quarter turn, the upper right.
    painter.FillArc(r.Center(), std::min(r.Width(), r.Height()) * 0.5f, start - _fillAmount * 2.0f * kPi, start, color);
    return;
  }
  UiRect part = r;
  if (_fillMethod == FillMethod::Horizontal) {
    float w = r.Width() * _fillAmount;
    if (_fillFromEnd) part.min.x = r.max.x - w;
    else part.max.x = r.min.x + w;
  } else {
    float h = r.Height() * _fillAmount;
    if (_fillFromEnd) part.min.y = r.max.y - h;
    else part.max.y = r.min.y + h;
  }
  // The whole shape clipped to the filled part keeps rounded ends rounded.
  painter.PushClip(part);
  PaintShape(painter, layout, color);
  painter.PopClip();
}

// The fill amount plays no part: the unfilled area of an image still counts as hit.
bool Image::HitTest(Vec2 point, const UiLayout& layout) const {
  if (_sprite && _sprite->Shape() == SpriteShape::Circle) {
    Vec2 d = point - layout.rect.Center();
    float radius = std::min(layout.rect.Width(), layout.rect.Height()) * 0.5f;
    return d.x * d.x + d.y * d.y <= radius * radius;
  }
  return layout.rect.Contains(point);
}

}  // namespace engine
