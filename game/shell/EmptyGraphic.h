#pragma once
// An invisible touch target: catches pointers like any widget and paints nothing.
#include "engine/ui/Graphic.h"

namespace Kelvash::Utils {

class EmptyGraphic final : public engine::Graphic {
 public:
  void Paint(engine::UiPainter&, const engine::UiLayout&) override {}
};

}  // namespace Kelvash::Utils
