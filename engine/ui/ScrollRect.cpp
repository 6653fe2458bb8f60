/*
 * Scrolls by shifting the content's anchored position; no separate scroll offset is stored. Drags,
 * the wheel, ScrollToShow and the normalized setters all work out a pixel offset and hand it to
 * MoveContent, which limits it and converts it to canvas units. The normalized getters derive
 * their value from the current rectangles.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
UiLayout ParentLayout(const RectTransform& rt) {
  const GameObject* p = rt.GetGameObject().Parent();
  return p ? RectTransform::LayoutOf(*p) : UiLayout{};
}
}  // namespace

void ScrollRect::MoveContent(Vec2 pixels) {
  if (!_content) return;
  // A disabled axis takes no travel of its own, but the loop below can still shift it to keep the
  // content aligned.
  if (!_horizontal) pixels.x = 0.0f;
  if (!_vertical) pixels.y = 0.0f;
  UiRect view = RectTransform::LayoutOf(GetGameObject()).rect;
  UiLayout contentLayout = _content->ScreenLayout();
  UiRect c = contentLayout.rect;
  c.min += pixels;
  c.max += pixels;
  // Keep the content over the whole window; a content smaller than the window sits at its top-left.
  for (int axis = 0; axis < 2; ++axis) {
    float shift = 0.0f;
    float contentSize = c.max[axis] - c.min[axis], viewSize = view.max[axis] - view.min[axis];
    if (contentSize <= viewSize) {
      // Screen y points up, so the top-left corner is the smallest x and the largest y.
      shift = axis == 0 ? view.min.x - c.min.x : view.max.y - c.max.y;
    } else if (c.min[axis] > view.min[axis]) {
      // Example: a view from 0 to 100 and content from -50 to 150 pushed by 70 would start at 20;
      // the shift of -20 cuts the travel to 50.
      shift = view.min[axis] - c.min[axis];
    } else if (c.max[axis] < view.max[axis]) {
      shift = view.max[axis] - c.max[axis];
    }
    pixels[axis] += shift;
  }
  // The anchored position is measured in the parent's units, so the parent's scale applies, not
  // the content's own.
  float k = std::max(ParentLayout(*_content).scale, 1e-6f);
  _content->SetAnchoredPosition(_content->AnchoredPosition() + pixels / k);
}

void ScrollRect::ScrollToShow(const UiRect& rect) {
  if (!_content) return;
  UiRect view = RectTransform::LayoutOf(GetGameObject()).rect;
  Vec2 pixels(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (rect.max[axis] > view.max[axis]) pixels[axis] = view.max[axis] - rect.max[axis];
    // Checked after the far edge so that the near edge wins if the rectangle is larger than the
    // view: for a view of 0 to 100 and a rectangle of 80 to 220, the offset goes from -120 to -80.
    if (rect.min[axis] + pixels[axis] < view.min[axis]) pixels[axis] = view.min[axis] - rect.min[axis];
  }
  MoveContent(pixels);
}

void ScrollRect::OnDrag(const PointerEventData& e) { MoveContent(e.delta); }

void ScrollRect::OnScroll(const PointerEventData& e) {
  float k = RectTransform::LayoutOf(GetGameObject()).scale;
  // Wheel up shows what is above: the content moves down.
  Vec2 step = e.scrollDelta * _scrollSensitivity * k;
  // An area that scrolls only sideways is driven by the vertical wheel.
  MoveContent(Vec2(_horizontal && !_vertical ? -step.y : step.x, -step.y));
}

float ScrollRect::Normalized(int axis) const {
  if (!_content) return 0.0f;
  UiRect view = RectTransform::LayoutOf(GetGameObject()).rect;
  UiRect c = _content->ScreenRect();
  float range = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
  if (range <= 0.0f) return 0.0f;
  // Example: a view of 0 to 100 over content from -60 to 240 has a range of 200 and reads 60 / 200
  // = 0.3.
  return std::clamp((view.min[axis] - c.min[axis]) / range, 0.0f, 1.0f);
}

void ScrollRect::SetNormalized(int axis, float v) {
  if (!_content) return;
  UiRect view = RectTransform::LayoutOf(GetGameObject()).rect;
  UiRect c = _content->ScreenRect();
  float range = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
  if (range <= 0.0f) return;
  // Inverse of Normalized: 0.3 of a range of 200 puts the content's lower edge 60 pixels before
  // the view's.
  float wantedMin = view.min[axis] - std::clamp(v, 0.0f, 1.0f) * range;
  Vec2 pixels(0.0f);
  pixels[axis] = wantedMin - c.min[axis];
  bool h = _horizontal, vert = _vertical;
  _horizontal = _vertical = true;  // setting a position works whatever the drag axes are
  MoveContent(pixels);
  // MoveContent has used the flags by now, so the caller's axis settings come back.
  _horizontal = h;
  _vertical = vert;
}

float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

}  // namespace engine
