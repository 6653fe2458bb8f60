#pragma once
// Layout of a widget inside its parent's rectangle, by anchors and offsets.
//
// Anchors (0..1 of the parent's rect) give the region the widget hangs from; the
// size adds `sizeDelta` canvas units to that region; the pivot (0..1 of the
// widget) sits at the anchor point plus the anchored position. The anchored
// position is the object's Transform local x/y, and the Transform's local scale
// scales the widget about its pivot, so moves and scale tweens work on widgets too.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  Vec2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vec2 v) { _anchorMin = v; }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vec2 v) { _anchorMax = v; }
  /// Both anchors at one point (a fixed-size widget).
  void SetAnchor(Vec2 v) { _anchorMin = _anchorMax = v; }
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 v) { _pivot = v; }
  /// Canvas units added to the anchored region's size.
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 v) { _sizeDelta = v; }
  /// Canvas units from the anchor point to the pivot (the Transform's local x/y).
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);

  /// The layout inside a parent layout.
  UiLayout Compute(const UiLayout& parent) const;
  /// This widget's current layout, worked out through its parents up to the canvas.
  UiLayout ScreenLayout() const;
  UiRect ScreenRect() const { return ScreenLayout().rect; }
  /// Moves the widget so that its pivot lands on a screen point (pixels, bottom-left origin).
  void SetScreenPosition(Vec2 screenPoint);
  /// The pivot's screen point.
  Vec2 ScreenPosition() const;

  /// The layout of any object: a RectTransform's, a canvas's, or for a plain object
  /// its parent's rectangle moved and scaled by its Transform.
  static UiLayout LayoutOf(const GameObject& object);
  /// One step down the hierarchy from the parent's layout.
  static UiLayout ChildLayout(const GameObject& object, const UiLayout& parent);
  /// The layout the object hangs in: its parent's, or the whole screen at scale 1 for a root.
  static UiLayout ParentLayoutOf(const GameObject& object);

 private:
  Vec2 _anchorMin{0.5f};
  Vec2 _anchorMax{0.5f};
  Vec2 _pivot{0.5f};
  Vec2 _sizeDelta{100.0f};
};

}  // namespace engine
