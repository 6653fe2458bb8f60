#pragma once
// Overrides what a layout group or size fitter reads as a widget's wanted size,
// or keeps the widget out of its parent's layout altogether.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class LayoutElement final : public Component {
 public:
  /// Canvas units; a negative value means "not set" (the widget's own size is used).
  float PreferredWidth() const { return _preferred.x; }
  void SetPreferredWidth(float v) { _preferred.x = v; }
  float PreferredHeight() const { return _preferred.y; }
  void SetPreferredHeight(float v) { _preferred.y = v; }
  /// The parent's layout group leaves this widget where it is.
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool v) { _ignoreLayout = v; }

 private:
  Vec2 _preferred{-1.0f};
  bool _ignoreLayout = false;
};

}  // namespace engine
