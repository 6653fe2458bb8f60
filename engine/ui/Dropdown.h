#pragma once
// A drop-down list: shows the chosen option; a click opens the list over
// everything else, a click on an entry chooses it, a click elsewhere closes it.
// Choosing a different entry (or SetValue with a new index) calls the listeners.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown final : public Graphic, public IPointerClickHandler {
 public:
  using DropdownEvent = UiEvent<int>;

  DropdownEvent& OnValueChanged() { return _onValueChanged; }

  const std::vector<std::string>& Options() const { return _options; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  void AddOption(std::string option);

  /// Index of the chosen option (0 when there are none).
  int Value() const { return _value; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  /// The chosen option's text, or empty.
  std::string CaptionText() const;

  float FontSize() const { return _fontSize; }
  void SetFontSize(float v) { _fontSize = v; }
  Vec4 TextColor() const { return _textColor; }
  void SetTextColor(Vec4 c) { _textColor = c; }
  Vec4 ListColor() const { return _listColor; }
  void SetListColor(Vec4 c) { _listColor = c; }

  void Show();
  void Hide();
  /// The entry keys and pads move over while the list is open (the chosen one when it opens).
  int Highlighted() const { return _highlight; }
  void MoveHighlight(int step);
  /// Chooses the highlighted entry and closes the list.
  void ChooseHighlighted();
  bool IsExpanded() const;
  /// The open drop-down, if any (at most one is open).
  static Dropdown* Expanded();

  /// The open list's rectangle and the entry under a point (-1 for none).
  UiRect ListRect() const;
  int ItemAt(Vec2 point) const;
  void PaintList(UiPainter& painter);

  void Paint(UiPainter& painter, const UiLayout& layout) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  int Clamp(int index) const;

  std::vector<std::string> _options;
  int _value = 0;
  int _highlight = 0;
  DropdownEvent _onValueChanged;
  float _fontSize = 32.0f;
  Vec4 _textColor{0.15f, 0.17f, 0.3f, 1.0f};
  Vec4 _listColor{1.0f, 1.0f, 1.0f, 0.97f};
  UiLayout _openedAt;
};

}  // namespace engine
