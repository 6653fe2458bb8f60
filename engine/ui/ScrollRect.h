#pragma once
// A scrolling area: its rectangle is the window, `Content` the larger child moved
// by drags and the wheel. Children are clipped to the area. The content never
// leaves a gap at an edge.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
 public:
  RectTransform* Content() const { return _content; }
  void SetContent(RectTransform* content) { _content = content; }
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool v) { _horizontal = v; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool v) { _vertical = v; }
  /// Canvas units per wheel step.
  float ScrollSensitivity() const { return _scrollSensitivity; }
  void SetScrollSensitivity(float v) { _scrollSensitivity = v; }

  /// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  /// Scrolls the least needed to bring a screen rectangle (pixels) into the area.
  void ScrollToShow(const UiRect& rect);

  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

 private:
  /// Moves the content by a screen-pixel offset, then keeps it covering the area.
  void MoveContent(Vec2 pixels);
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);

  friend void RegisterUiComponents(class ComponentRegistry& registry);
  RectTransform* _content = nullptr;
  bool _horizontal = false;
  bool _vertical = true;
  float _scrollSensitivity = 40.0f;
};

}  // namespace engine
