#pragma once
// Base of every visible widget: a colour, whether it catches pointers, and how to
// paint itself into its laid-out rectangle. Selectable widgets (buttons) tint it
// for their state without touching its own colour.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic : public Component {
 public:
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 c) { _color = c; }
  /// Whether pointers stop at this widget (and reach the handlers on it or its parents).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }
  /// A multiplier set by a button or on-screen control for its pressed/disabled look.
  Vec4 StateTint() const { return _stateTint; }
  void SetStateTint(Vec4 t) { _stateTint = t; }
  /// Colour times state tint: what is painted.
  Vec4 DrawColor() const { return _color * _stateTint; }

  virtual void Paint(UiPainter& painter, const UiLayout& layout) = 0;
  /// Whether a screen point falls on the widget (its rectangle unless a shape says otherwise).
  virtual bool HitTest(Vec2 point, const UiLayout& layout) const { return layout.rect.Contains(point); }

 protected:
  Vec4 _color{1.0f};
  bool _raycastTarget = true;
  Vec4 _stateTint{1.0f};
};

}  // namespace engine
