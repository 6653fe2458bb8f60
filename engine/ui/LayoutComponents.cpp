/*
 * Registers the layout components by name, each with a function that reads its settings from a
 * FieldReader. The fields are optional: a setter runs only after a successful read, or is handed
 * the current value again. Both linear groups share one class and one registration helper, and the
 * three groups share ReadGroup for padding and alignment.
 */
#include "engine/assets/FieldReader.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiComponents.h"

namespace engine {

namespace {

void ReadGroup(LayoutGroup& g, const FieldReader& f) {
  std::vector<float> padding;
  if (f.Read("padding", padding)) {
    // The four lookups by index below need exactly four entries, so any other count goes to Fail
    // first.
    if (padding.size() != 4) f.Fail("padding", "expected [left, right, top, bottom]");
    g.SetPadding(LayoutPadding{padding[0], padding[1], padding[2], padding[3]});
  }
  TextAnchor a = g.ChildAlignment();
  if (ReadTextAnchor(f, "childAlignment", a)) g.SetChildAlignment(a);
}

// The direction is a constructor argument, hence the custom factory. It is captured by value
// because the factory can run after this call has returned. The cast in the reader relies on that
// same factory having made the component.
void RegisterLinear(ComponentRegistry& registry, const char* name, bool vertical) {
  registry.RegisterCustom(
      name, [vertical](GameObject& g) -> Component& { return g.AddComponent<LinearLayoutGroup>(vertical); },
      [](Component& c, const FieldReader& f) {
        auto& g = static_cast<LinearLayoutGroup&>(c);
        ReadGroup(g, f);
        float spacing = g.Spacing();
        if (f.Read("spacing", spacing)) g.SetSpacing(spacing);
        bool expand = g.ChildForceExpandCross();
        if (f.Read("childForceExpandCross", expand)) g.SetChildForceExpandCross(expand);
      });
}

// Works on a copy of the current mode, which comes back as it was when the read stores nothing.
FitMode ReadFit(const FieldReader& f, std::string_view key, FitMode current) {
  f.ReadEnum(key, current, {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
  return current;
}

}  // namespace

void RegisterLayoutComponents(ComponentRegistry& registry) {
  RegisterLinear(registry, "VerticalLayoutGroup", true);
  RegisterLinear(registry, "HorizontalLayoutGroup", false);
  registry.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, const FieldReader& f) {
    ReadGroup(g, f);
    Vec2 v;
    if (f.Read("cellSize", v)) g.SetCellSize(v);
    if (f.Read("spacing", v)) g.SetSpacing(v);
    GridConstraint c = g.Constraint();
    if (f.ReadEnum("constraint", c,
                   {{"Flexible", GridConstraint::Flexible},
                    {"FixedColumnCount", GridConstraint::FixedColumnCount},
                    {"FixedRowCount", GridConstraint::FixedRowCount}}))
      g.SetConstraint(c);
    int count = g.ConstraintCount();
    if (f.Read("constraintCount", count)) {
      // SetConstraintCount would quietly raise 0 to 1, so this check is what gets a wrong number
      // reported.
      if (count < 1) f.Fail("constraintCount", "expected at least 1");
      g.SetConstraintCount(count);
    }
  });
  registry.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, const FieldReader& f) {
    c.SetHorizontalFit(ReadFit(f, "horizontalFit", c.HorizontalFit()));
    c.SetVerticalFit(ReadFit(f, "verticalFit", c.VerticalFit()));
  });
  registry.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, const FieldReader& f) {
    float v = 0.0f;
    if (f.Read("preferredWidth", v)) e.SetPreferredWidth(v);
    if (f.Read("preferredHeight", v)) e.SetPreferredHeight(v);
    bool ignore = false;
    if (f.Read("ignoreLayout", ignore)) e.SetIgnoreLayout(ignore);
  });
}

}  // namespace engine
