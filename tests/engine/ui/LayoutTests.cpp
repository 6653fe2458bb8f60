/*
 * These tests check how anchors, pivots, offsets and scale turn canvas units into screen pixels.
 * The fixture loads one scene, and each test compares rectangles or positions with values worked
 * out by hand. No test runs a frame of its own after a change, so the rectangles have to follow
 * the current screen size and transform when they are read.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;

// Reference 1920 × 1080 on a 1280 × 720 screen: two thirds of a pixel per unit.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "components": [{ "type": "Canvas", "referenceResolution": [1920, 1080] }],
      "children": [
        { "name": "BottomLeft", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
            "sizeDelta": [300, 150], "anchoredPosition": [30, 60] }] },
        { "name": "TopStrip", "components": [{ "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [-60, 120] }],
          "children": [
            { "name": "Centre", "components": [{ "type": "RectTransform", "sizeDelta": [90, 60] }] }
          ] }
      ] }
  ]
})";

void ExpectRect(const engine::UiRect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f);
  EXPECT_NEAR(r.min.y, min.y, 0.01f);
  EXPECT_NEAR(r.max.x, max.x, 0.01f);
  EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scene = &world.LoadSceneText(kScene, "Layout");
  }
  engine::RectTransform& Rect(const char* path) {
    return *scene->Find(path)->GetComponent<engine::RectTransform>();
  }
  engine::Scene* scene = nullptr;
};

TEST_F(LayoutTest, TheCanvasScalesItsReferenceResolutionToTheScreen) {
  // 1280 / 1920 and 720 / 1080 are both 2/3, so width and height agree on the factor.
  EXPECT_NEAR(scene->Find("Canvas")->GetComponent<engine::Canvas>()->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
}

TEST_F(LayoutTest, AnchorsAndOffsetsPlaceWidgetsInScreenPixels) {
  ExpectRect(Rect("Canvas/BottomLeft").ScreenRect(), Vec2(20, 40), Vec2(220, 140));
  // Stretched anchors add the size delta to the parent's width: 1920 - 60 = 1860 units, or 1240
  // pixels, centred from 20 to 1260.
  ExpectRect(Rect("Canvas/TopStrip").ScreenRect(), Vec2(20, 640), Vec2(1260, 720));
  ExpectRect(Rect("Canvas/TopStrip/Centre").ScreenRect(), Vec2(610, 660), Vec2(670, 700));
}

TEST_F(LayoutTest, TheLayoutFollowsTheWindowSize) {
  engine::Screen::SetSize(1920, 1080);
  // The factor is now 1, so the scene's units appear unchanged.
  ExpectRect(Rect("Canvas/BottomLeft").ScreenRect(), Vec2(30, 60), Vec2(330, 210));
}

TEST_F(LayoutTest, ScaleScalesAboutThePivotAndScreenPositionMovesThePivot) {
  auto& r = Rect("Canvas/BottomLeft");
  r.GetTransform().SetLocalScale(engine::Vec3(2, 2, 1));
  // The pivot is the bottom left corner, so (20, 40) stays put while 200 by 100 doubles.
  ExpectRect(r.ScreenRect(), Vec2(20, 40), Vec2(420, 240));
  r.SetScreenPosition(Vec2(100, 100));
  EXPECT_NEAR(r.ScreenPosition().x, 100.0f, 1e-3f);
  EXPECT_NEAR(r.ScreenPosition().y, 100.0f, 1e-3f);
  // 100 pixels divided by 2/3 give 150 units. The widget's own scale of 2 doesn't enter into it.
  EXPECT_NEAR(r.AnchoredPosition().x, 150.0f, 1e-3f);
}

}  // namespace
