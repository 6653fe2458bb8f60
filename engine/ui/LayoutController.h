#pragma once
// A component that sizes or places widgets: layout groups place their children,
// size fitters size their own widget. All switched-on controllers run once before
// the widgets take pointers and once before they paint, parents before children,
// so a list that grew this frame is laid out before anyone sees it.
//
// Sizes are canvas units. A widget's preferred size is its LayoutElement's
// override if set, else what its own layout group needs, else its current size.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class RectTransform;

class LayoutController : public Component {
 public:
  /// Sizes or places what this controller is responsible for.
  virtual void ApplyLayout() = 0;
  /// Size fitters run before the layout group of the same widget.
  virtual int Order() const { return 1; }

  /// Runs every switched-on controller, parents first.
  static void UpdateAll();
  /// Lays out now, twice so that sizes that depend on sizes settle (after a list rebuild).
  static void ForceUpdate();

  /// The widget's preferred size (see above); (0, 0) for an object without a RectTransform.
  static Vec2 PreferredSize(const GameObject& object);
  /// The widget's current size in canvas units.
  static Vec2 CurrentSize(const RectTransform& rect);
  /// Gives the widget `size` canvas units along `axis` (0 x, 1 y), whatever its anchors.
  static void SetSize(RectTransform& rect, int axis, float size);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t _slot = -1;
};

}  // namespace engine
