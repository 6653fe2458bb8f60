#pragma once
// A text label in DejaVu Sans (Latin, Cyrillic and Greek), aligned in its rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
 public:
  Text() { _raycastTarget = false; }

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  /// Canvas units (pixels at the reference resolution).
  float FontSize() const { return _fontSize; }
  void SetFontSize(float v) { _fontSize = v; }
  bool Bold() const { return _bold; }
  void SetBold(bool v) { _bold = v; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) { _alignment = a; }
  /// A soft dark copy behind the letters, for labels over the 3D scene.
  bool Shadow() const { return _shadow; }
  void SetShadow(bool v) { _shadow = v; }

  void Paint(UiPainter& painter, const UiLayout& layout) override;

 private:
  std::string _text;
  float _fontSize = 36.0f;
  bool _bold = false;
  bool _shadow = false;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
