/*
 * Keeps a list of options with one chosen index, and draws both the closed box and the open list.
 * One shared reference names the open drop-down: Show points it at this one, replacing any other,
 * and Hide clears it. Show also stores the box's layout, from which ListRect, ItemAt and PaintList
 * work, so they depend on an earlier Show. Y grows upwards, so option 0 sits at the top edge of
 * the list.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Ref<Dropdown>& Open() {
  static Ref<Dropdown> open;
  return open;
}
constexpr float kPadding = 16.0f;  // canvas units
}  // namespace

Dropdown* Dropdown::Expanded() { return Open().Get(); }
bool Dropdown::IsExpanded() const { return Open().Get() == this; }

int Dropdown::Clamp(int index) const {
  // Without this, std::clamp would get an upper bound of -1, below its lower one, which is
  // undefined.
  if (_options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
}

// Resets the choice without calling the listeners.
void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
}

void Dropdown::AddOption(std::string option) { _options.push_back(std::move(option)); }

void Dropdown::SetValue(int index) {
  // Clamped before comparing: with three options and the last chosen, SetValue(9) becomes 2 and
  // calls nobody.
  int v = Clamp(index);
  if (v == _value) return;
  _value = v;
  _onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int index) { _value = Clamp(index); }

std::string Dropdown::CaptionText() const {
  // The index is in range because _value is only set through Clamp or to 0, and options are
  // removed only all together.
  return _options.empty() ? std::string() : _options[static_cast<size_t>(_value)];
}

void Dropdown::Show() {
  if (_options.empty() || !IsActiveAndEnabled()) return;
  _openedAt = RectTransform::LayoutOf(GetGameObject());
  _highlight = _value;
  Open() = this;
}

void Dropdown::Hide() {
  // The check keeps a drop-down that is being disabled from closing another one's list.
  if (IsExpanded()) Open() = nullptr;
}

void Dropdown::OnDisable() { Hide(); }

void Dropdown::MoveHighlight(int step) { _highlight = Clamp(_highlight + step); }

void Dropdown::ChooseHighlighted() {
  int chosen = Clamp(_highlight);
  // Closing first means listeners see the list closed, and one that opens another drop-down does
  // not have it shut again.
  Hide();
  SetValue(chosen);
}

UiRect Dropdown::ListRect() const {
  const UiRect& r = _openedAt.rect;
  // Entries are as tall as the box. For a box from y 100 to 150 with four options the list needs
  // 200; below it would reach -100, so it opens upwards from 150 to 350.
  float itemHeight = r.Height();
  float height = itemHeight * static_cast<float>(_options.size());
  UiRect list{Vec2(r.min.x, r.min.y - height), Vec2(r.max.x, r.min.y)};
  // Open upwards when there is no room below.
  if (list.min.y < 0.0f) list = UiRect{Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.max.y + height)};
  return list;
}

int Dropdown::ItemAt(Vec2 point) const {
  UiRect list = ListRect();
  if (!list.Contains(point) || _options.empty()) return -1;
  float itemHeight = list.Height() / static_cast<float>(_options.size());
  // Counted from the top: in that list, y 220 gives 130 / 50 = 2.6, entry 2. The clamp below
  // covers the bottom edge, where the division yields one too many.
  int index = static_cast<int>((list.max.y - point.y) / itemHeight);
  return std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::Paint(UiPainter& painter, const UiLayout& layout) {
  const UiRect& r = layout.rect;
  float pad = kPadding * layout.scale;
  // The right margin leaves room for the arrow, so the caption does not run under it.
  UiRect textRect{r.min + Vec2(pad, 0.0f), r.max - Vec2(pad + r.Height() * 0.6f, 0.0f)};
  painter.DrawText(CaptionText(), textRect, _fontSize * layout.scale, false, TextAnchor::MiddleLeft,
                   _textColor * _stateTint);
  // A small down arrow at the right.
  float s = r.Height() * 0.14f;
  Vec2 c(r.max.x - pad - s, r.Center().y);
  painter.FillTriangle(c + Vec2(-s, s * 0.5f), c + Vec2(s, s * 0.5f), c + Vec2(0.0f, -s * 0.6f), _textColor * _stateTint);
}

void Dropdown::PaintList(UiPainter& painter) {
  UiRect list = ListRect();
  float k = _openedAt.scale;
  // The shadow, shifted right and down, must be painted before the list that covers it.
  painter.FillRect(UiRect{list.min + Vec2(4.0f * k, -6.0f * k), list.max + Vec2(4.0f * k, -6.0f * k)},
                   Vec4(0.0f, 0.0f, 0.1f, 0.25f), 10.0f * k);
  painter.FillRect(list, _listColor, 10.0f * k);
  float itemHeight = list.Height() / static_cast<float>(_options.size());
  for (size_t i = 0; i < _options.size(); ++i) {
    UiRect item{Vec2(list.min.x, list.max.y - itemHeight * static_cast<float>(i + 1)),
                Vec2(list.max.x, list.max.y - itemHeight * static_cast<float>(i))};
    if (static_cast<int>(i) == _value)
      painter.FillRect(item, Vec4(0.55f, 0.78f, 1.0f, 0.6f), 10.0f * k);
    // The chosen entry is already filled, so the outline appears only once the highlight has moved
    // off it.
    if (static_cast<int>(i) == _highlight && _highlight != _value)
      painter.StrokeRect(item, Vec4(0.2f, 0.45f, 0.95f, 0.9f), 10.0f * k, 3.0f * k);
    UiRect text{item.min + Vec2(kPadding * k, 0.0f), item.max - Vec2(kPadding * k, 0.0f)};
    painter.DrawText(_options[i], text, _fontSize * k, false, TextAnchor::MiddleLeft, _textColor);
  }
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (IsExpanded()) Hide();
  else Show();
}

}  // namespace engine
