#pragma once
// Places the switched-on children of a widget one after another (vertical or
// horizontal) or in a grid, so that entries added or hidden at run time line
// up without gaps. Children are anchored at the group's top-left corner and
// given their size; hidden children and those whose LayoutElement ignores the
// layout take no room.
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class RectTransform;

/// Canvas units of free space inside the group's edges.
struct LayoutPadding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public LayoutController {
 public:
  const LayoutPadding& Padding() const { return _padding; }
  void SetPadding(const LayoutPadding& p) { _padding = p; }
  /// Where the children sit when they need less room than the group has.
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

  /// The room the children need, padding included.
  virtual Vec2 PreferredSize() const = 0;

 protected:
  /// The child's RectTransform if it takes part in the layout, else null.
  static RectTransform* LayoutChild(const GameObject& child);
  /// Calls fn(RectTransform&) for each child that takes part, in order (allocates nothing).
  template <class F>
  int ForEachChild(F&& fn) const {
    int n = 0;
    const GameObject& self = GetGameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i)
      if (RectTransform* rect = LayoutChild(*self.Child(i))) {
        fn(*rect);
        ++n;
      }
    return n;
  }
  /// 0, 0.5 or 1 along an axis for the alignment (x: left..right, y: top..bottom).
  float AlignmentShare(int axis) const;
  /// Puts a child's top-left corner at `topLeft` (canvas units from the group's top-left, y down) with `size`.
  static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);

  LayoutPadding _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

/// One row (horizontal) or one column (vertical).
class LinearLayoutGroup final : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool vertical = true) : _vertical(vertical) {}

  bool Vertical() const { return _vertical; }
  void SetVertical(bool v) { _vertical = v; }
  /// Canvas units between neighbours.
  float Spacing() const { return _spacing; }
  void SetSpacing(float v) { _spacing = v; }
  /// Children fill the group across the line (a column's width, a row's height).
  bool ChildForceExpandCross() const { return _forceExpandCross; }
  void SetChildForceExpandCross(bool v) { _forceExpandCross = v; }

  Vec2 PreferredSize() const override;
  void ApplyLayout() override;

 private:
  bool _vertical;
  float _spacing = 0.0f;
  bool _forceExpandCross = false;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup final : public LayoutGroup {
 public:
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 v) { _cellSize = v; }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 v) { _spacing = v; }
  /// Flexible fits as many columns as the group's width holds.
  GridConstraint Constraint() const { return _constraint; }
  void SetConstraint(GridConstraint c) { _constraint = c; }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

  /// Columns for `count` children.
  int Columns(int count) const;
  Vec2 PreferredSize() const override;
  void ApplyLayout() override;

 private:
  Vec2 _cellSize{100.0f};
  Vec2 _spacing{0.0f};
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace engine
