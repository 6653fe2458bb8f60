// Layout groups and the size fitter: copied entries line up, hidden ones take
// no room, and a scroll area's content grows with its entries.
#include "engine/assets/CloneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;

// Reference resolution equal to the screen: one canvas unit is one pixel.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "components": [{ "type": "Canvas", "referenceResolution": [1280, 720] }],
      "children": [
        { "name": "Column", "components": [
            { "type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 100] },
            { "type": "VerticalLayoutGroup", "padding": [10, 10, 20, 0], "spacing": 5, "childForceExpandCross": true },
            { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" }],
          "children": [
            { "name": "Header", "components": [{ "type": "RectTransform", "sizeDelta": [50, 40] }] },
            { "name": "Grid", "components": [
                { "type": "RectTransform", "sizeDelta": [380, 10] },
                { "type": "GridLayoutGroup", "cellSize": [100, 60], "spacing": [10, 10],
                  "constraint": "FixedColumnCount", "constraintCount": 3 }],
              "children": [
                { "name": "Cell", "components": [{ "type": "RectTransform" }, { "type": "Image" }] }
              ] },
            { "name": "Hidden", "active": false, "components": [{ "type": "RectTransform", "sizeDelta": [50, 500] }] },
            { "name": "Row", "components": [
                { "type": "RectTransform", "sizeDelta": [380, 30] },
                { "type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleRight" },
                { "type": "LayoutElement", "preferredHeight": 30 }],
              "children": [
                { "name": "A", "components": [{ "type": "RectTransform", "sizeDelta": [20, 10] }] },
                { "name": "B", "components": [{ "type": "RectTransform", "sizeDelta": [30, 20] },
                                              { "type": "LayoutElement", "preferredWidth": 60 }] }
              ] }
          ] }
      ] }
  ]
})";

// Loads the column scene without running a frame. Each test chooses when the layout happens,
// through world.Step or ForceUpdate, and must do so before it relies on a laid-out rectangle.
class LayoutGroupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scene = &world.LoadSceneText(kScene, "Groups");
  }
  // Takes the full path from Canvas. The object must exist and have a RectTransform, since neither
  // is checked.
  engine::UiRect Rect(const std::string& path) {
    return scene->Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
  }
  engine::Scene* scene = nullptr;
};

// Screen y grows upwards, so min is the bottom left corner. The text in what tells a failure's
// rectangle apart from the others.
void ExpectRect(const engine::UiRect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

TEST_F(LayoutGroupTest, AColumnStacksItsShownChildrenAndTheFitterGrowsItToThem) {
  engine::GameObject& grid = *scene->Find("Canvas/Column/Grid");
  // The copies are made with a null second argument and still end up under Grid, where Child(4)
  // finds the last of them below.
  for (int i = 0; i < 4; ++i) engine::CloneObject(*grid.Child(0), nullptr);  // five cells: two rows of three
  world.Step();

  // Header 40, grid 2 rows (60 + 10 + 60), row 30, spacing 5 twice, padding 20 on top.
  ExpectRect(Rect("Canvas/Column/Header"), Vec2(10, 720 - 60), Vec2(390, 720 - 20), "header, stretched across");
  // Counted down from the top at 720: the header takes 20 to 60, the grid 65 to 195 and the row
  // 200 to 230. Hidden sits between grid and row in the scene but adds neither height nor spacing.
  // Across, 400 less 10 of padding on each side leaves 10 to 390.
  ExpectRect(Rect("Canvas/Column/Grid"), Vec2(10, 720 - 195), Vec2(390, 720 - 65), "grid");
  ExpectRect(Rect("Canvas/Column/Row"), Vec2(10, 720 - 230), Vec2(390, 720 - 200), "row");
  // The fitter replaces the height of 100 given in the scene.
  EXPECT_NEAR(Rect("Canvas/Column").Height(), 230.0f, 0.01f);

  // The fifth cell is the second of the second row.
  engine::UiRect fifth = grid.Child(4)->GetComponent<engine::RectTransform>()->ScreenRect();
  // Across, 10 + 100 + 10 puts its left edge at 120. Down, the first row ends at 65 + 60 = 125 and
  // the gap of 10 brings its top to 135.
  ExpectRect(fifth, Vec2(120, 720 - 195), Vec2(220, 720 - 135), "fifth cell");
}

TEST_F(LayoutGroupTest, HiddenChildrenTakeNoRoomAndShowingOneMakesRoomForIt) {
  world.Step();
  float before = Rect("Canvas/Column").Height();
  scene->Find("Canvas/Column/Hidden")->SetActive(true);
  world.Step();
  // The 500 of the entry itself plus one more spacing of 5. Comparing with the height before keeps
  // the grid's size out of the sum.
  EXPECT_NEAR(Rect("Canvas/Column").Height(), before + 505.0f, 0.01f);
}

TEST_F(LayoutGroupTest, ARowHonoursPreferredSizesAndItsAlignment) {
  world.Step();
  // A 20 + 8 + B 60 = 88 wide, pushed to the right and centred vertically in the 30-high row.
  engine::UiRect row = Rect("Canvas/Column/Row");
  // B gets its preferred width of 60 instead of the 30 in its RectTransform, but keeps its height
  // of 20, which leaves (30 - 20) / 2 = 5 above and below. A is 10 high, so it has 10 on either
  // side.
  ExpectRect(Rect("Canvas/Column/Row/B"), Vec2(row.max.x - 60, row.min.y + 5), Vec2(row.max.x, row.max.y - 5), "B");
  ExpectRect(Rect("Canvas/Column/Row/A"), Vec2(row.max.x - 88, row.min.y + 10), Vec2(row.max.x - 68, row.max.y - 10),
             "A");
}

TEST_F(LayoutGroupTest, AFlexibleGridFitsAsManyColumnsAsItsWidthHolds) {
  auto& grid = *scene->Find("Canvas/Column/Grid")->GetComponent<engine::GridLayoutGroup>();
  grid.SetConstraint(engine::GridConstraint::Flexible);
  struct Case {
    float width;
    int columns;
  };
  // Cells of 100 with 10 between: n columns need 110 n - 10.
  for (Case c : {Case{99, 1}, Case{210, 2}, Case{319, 2}, Case{320, 3}}) {
    auto& rect = *grid.GetComponent<engine::RectTransform>();
    // With both anchors at one point, the size delta is the size itself. With stretched anchors it
    // would be added to the parent's width. No frame runs in the loop, so Columns has to work from
    // the width just set.
    rect.SetAnchor(Vec2(0.5f));
    rect.SetSizeDelta(Vec2(c.width, 10));
    EXPECT_EQ(grid.Columns(7), c.columns) << c.width;
  }
}

TEST_F(LayoutGroupTest, ALayoutCanBeForcedWithoutWaitingForAFrame) {
  scene->Find("Canvas/Column/Hidden")->SetActive(true);
  engine::LayoutController::ForceUpdate();
  // The 230 of the first test had two grid rows. With its single cell the grid loses 60 + 10, and
  // the shown entry adds 505, which makes 665.
  EXPECT_NEAR(Rect("Canvas/Column").Height(), 230.0f - 70.0f + 505.0f, 0.01f);
}

}  // namespace
