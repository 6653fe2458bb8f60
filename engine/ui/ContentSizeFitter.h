#pragma once
// Sizes its own widget to what its layout group needs, along either axis: the
// content of a scroll area grows with its entries so that it scrolls exactly
// as far as they reach.
#include "engine/ui/LayoutController.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter final : public LayoutController {
 public:
  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode m) { _horizontal = m; }
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode m) { _vertical = m; }

  void ApplyLayout() override;
  int Order() const override { return 0; }

 private:
  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine
