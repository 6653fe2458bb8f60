#pragma once
// A panel that takes over the screen while it is shown: pointers reach only the
// widgets inside it (a press anywhere else is swallowed), and keyboard and
// gamepad focus stays inside it. Of several shown at once, the one shown last
// is on top.
#include "engine/core/Component.h"

namespace engine {

class ModalPanel final : public Component {
 public:
  /// The modal panel on top, or null when none is shown.
  static ModalPanel* Top();
  /// Whether `object` is inside the top modal panel (true for everything when none is shown).
  static bool InScope(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
