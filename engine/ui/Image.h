#pragma once
// A picture or a coloured shape (rounded box, circle), tinted, optionally shown
// only in part (a health bar's fill, a cooldown's pie).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
 public:
  /// Null draws a plain box.
  const SpritePtr& GetSprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
  ImageType Type() const { return _type; }
  void SetType(ImageType t) { _type = t; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  /// 0..1 of the image shown when Filled (from the left, the bottom, or clockwise from the top).
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float v);
  /// Fills from the right (horizontal) or the top (vertical) instead.
  bool FillFromEnd() const { return _fillFromEnd; }
  void SetFillFromEnd(bool v) { _fillFromEnd = v; }
  /// A thin darker edge around shapes.
  bool Outline() const { return _outline; }
  void SetOutline(bool v) { _outline = v; }

  void Paint(UiPainter& painter, const UiLayout& layout) override;
  bool HitTest(Vec2 point, const UiLayout& layout) const override;

 private:
  void PaintShape(UiPainter& painter, const UiLayout& layout, Vec4 color);

  SpritePtr _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.0f;
  bool _fillFromEnd = false;
  bool _outline = false;
};

}  // namespace engine
