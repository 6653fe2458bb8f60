/*
 * Computes where the children of a row, column or grid go and how much room they need.
 * PreferredSize only measures, while ApplyLayout measures again and writes each position and size
 * through Place. Both walk the children through LayoutChild's filter, so a skipped child leaves no
 * gap. Measuring a linear group descends into nested groups; a grid uses its cell size instead.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::LayoutChild(const GameObject& child) {
  // A child being destroyed can still be in the parent's list, so it is skipped as well.
  if (!child.ActiveSelf() || child.IsDestroying()) return nullptr;
  RectTransform* rect = child.GetComponent<RectTransform>();
  if (!rect) return nullptr;
  if (const LayoutElement* e = child.GetComponent<LayoutElement>(); e && e->IgnoreLayout()) return nullptr;
  return rect;
}

// Each step of column or row is worth 0.5, so LowerCenter gives 0.5 on x and 1 on y, where 1 means
// the bottom.
float LayoutGroup::AlignmentShare(int axis) const {
  int column = 0, row = 0;
  switch (_childAlignment) {
    case TextAnchor::UpperLeft: break;
    case TextAnchor::UpperCenter: column = 1; break;
    case TextAnchor::UpperRight: column = 2; break;
    case TextAnchor::MiddleLeft: row = 1; break;
    case TextAnchor::MiddleCenter: column = 1; row = 1; break;
    case TextAnchor::MiddleRight: column = 2; row = 1; break;
    case TextAnchor::LowerLeft: row = 2; break;
    case TextAnchor::LowerCenter: column = 1; row = 2; break;
    case TextAnchor::LowerRight: column = 2; row = 2; break;
  }
  return 0.5f * static_cast<float>(axis == 0 ? column : row);
}

// With both anchors at one point, the size delta is the size itself, so a child that used to
// stretch no longer follows its parent. Anchored y points up, hence the minus: top-left (10, 20),
// size (100, 40) and a central pivot give (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  child.SetAnchor(Vec2(0.0f, 1.0f));
  child.SetSizeDelta(size);
  Vec2 pivot = child.Pivot();
  child.SetAnchoredPosition(Vec2(topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))));
}

// --- LinearLayoutGroup --------------------------------------------------------

Vec2 LinearLayoutGroup::PreferredSize() const {
  const int main = _vertical ? 1 : 0, cross = 1 - main;
  Vec2 size(0.0f);
  int n = ForEachChild([&](RectTransform& c) {
    Vec2 p = LayoutController::PreferredSize(c.GetGameObject());
    size[main] += p[main];
    size[cross] = std::max(size[cross], p[cross]);
  });
  if (n > 1) size[main] += _spacing * static_cast<float>(n - 1);
  return size + Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
}

void LinearLayoutGroup::ApplyLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  const int main = _vertical ? 1 : 0, cross = 1 - main;
  Vec2 inner = LayoutController::CurrentSize(*self) -
               Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
  float total = 0.0f;
  int n = ForEachChild([&](RectTransform& c) { total += LayoutController::PreferredSize(c.GetGameObject())[main]; });
  if (n > 1) total += _spacing * static_cast<float>(n - 1);
  // Free space is shared out before the first child: 200 inside, 90 used and a centred alignment
  // start it at 55. Children that need more than there is start at the padding and run past the
  // far edge.
  float along = std::max(0.0f, inner[main] - total) * AlignmentShare(main);
  ForEachChild([&](RectTransform& c) {
    Vec2 size = LayoutController::PreferredSize(c.GetGameObject());
    if (_forceExpandCross) size[cross] = inner[cross];
    Vec2 at(_padding.left, _padding.top);
    at[main] += along;
    // Not held at zero, so a centred child 140 wide in 100 starts at -20 and sticks out equally on
    // both sides.
    at[cross] += (inner[cross] - size[cross]) * AlignmentShare(cross);
    Place(c, at, size);
    along += size[main] + _spacing;
  });
}

// --- GridLayoutGroup ----------------------------------------------------------

int GridLayoutGroup::Columns(int count) const {
  switch (_constraint) {
    case GridConstraint::FixedColumnCount:
      return _constraintCount;
    case GridConstraint::FixedRowCount:
      // Rounds up so that the rows do not exceed the limit: 7 children in 3 rows need 3 columns.
      // The setter keeps the divisor at 1 or more.
      return std::max(1, (count + _constraintCount - 1) / _constraintCount);
    case GridConstraint::Flexible:
      break;
  }
  const RectTransform* self = GetComponent<RectTransform>();
  float width = (self ? LayoutController::CurrentSize(*self).x : 0.0f) - _padding.left - _padding.right;
  // The last column has no gap after it, so one spacing is added to the width: 320 with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a column
  // that just fits.
  return std::max(1, static_cast<int>(std::floor((width + _spacing.x) / (_cellSize.x + _spacing.x) + 1e-4f)));
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = ForEachChild([](RectTransform&) {});
  int columns = Columns(n);
  int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  // Fewer children than columns take only their own width. With no children the size is the
  // padding alone, unless a flexible grid puts its current width back below.
  int shownColumns = std::min(columns, n);
  Vec2 size(shownColumns * _cellSize.x + std::max(0, shownColumns - 1) * _spacing.x,
            rows * _cellSize.y + std::max(0, rows - 1) * _spacing.y);
  if (_constraint == GridConstraint::Flexible) {
    // A flexible grid wraps at its width, so it keeps that width.
    if (const RectTransform* self = GetComponent<RectTransform>())
      size.x = LayoutController::CurrentSize(*self).x - _padding.left - _padding.right;
  }
  return size + Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
}

void GridLayoutGroup::ApplyLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  int n = ForEachChild([](RectTransform&) {});
  if (n == 0) return;
  int columns = Columns(n);
  int rows = (n + columns - 1) / columns;
  int shownColumns = std::min(columns, n);
  Vec2 block(shownColumns * _cellSize.x + (shownColumns - 1) * _spacing.x,
             rows * _cellSize.y + (rows - 1) * _spacing.y);
  Vec2 inner = LayoutController::CurrentSize(*self) -
               Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
  // The block is aligned as a whole, so a short last row starts at its left edge instead of being
  // centred.
  Vec2 origin(_padding.left + std::max(0.0f, inner.x - block.x) * AlignmentShare(0),
              _padding.top + std::max(0.0f, inner.y - block.y) * AlignmentShare(1));
  int i = 0;
  ForEachChild([&](RectTransform& c) {
    // With 3 columns, child 5 lands in column 2 of row 1; cells of 100 with gaps of 10 put it 220
    // right of the origin.
    int column = i % columns, row = i / columns;
    Vec2 at = origin + Vec2(column * (_cellSize.x + _spacing.x), row * (_cellSize.y + _spacing.y));
    Place(c, at, _cellSize);
    ++i;
  });
}

}  // namespace engine
