#pragma once
// Marks the button that Escape and the gamepad's B (East) press: the back or
// close button of a window. Of the marked buttons that are shown and inside the
// top modal panel, the one shown last wins.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button;

class BackButton final : public Component {
 public:
  /// The button to press for "back" now, or null.
  static Button* Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
