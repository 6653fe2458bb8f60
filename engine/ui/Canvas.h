#pragma once
// The root of a screen-space widget tree. It covers the whole screen and scales
// its widgets from a reference resolution, so layouts authored for 1920 × 1080
// keep their proportions in any window. Canvases draw in order of SortingOrder.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas final : public Component {
 public:
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 v) { _referenceResolution = v; }
  /// 0 follows the width, 1 the height, between blends the two (logarithmically).
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float v) { _match = v; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int v) { _sortingOrder = v; }

  /// Screen pixels per canvas unit (kept until the screen size or the settings change:
  /// every widget placed per frame asks for it).
  float ScaleFactor() const;
  /// The whole screen at this canvas's scale.
  UiLayout RootLayout() const;
  /// False for a canvas nested inside another one (it lays out as a plain widget).
  bool IsRootCanvas() const;

  static const std::vector<Canvas*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 _referenceResolution{1920.0f, 1080.0f};
  float _match = 0.5f;
  int _sortingOrder = 0;
  int32_t _slot = -1;
  // What the kept scale factor was worked out from, bit for bit.
  struct ScaleKey {
    float width = 0.0f, height = 0.0f, referenceWidth = 0.0f, referenceHeight = 0.0f, match = 0.0f;
  };
  mutable ScaleKey _scaleKey;
  mutable float _scaleFactor = 1.0f;
  mutable bool _scaleKept = false;
};

}  // namespace engine
