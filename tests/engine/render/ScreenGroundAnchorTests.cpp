// A ground point under a point of the screen: which point a screen shape uses, that the
// object lands where the camera shows that point, and how content sets the points.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ScreenGroundAnchor.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ScreenGroundAnchor;
using engine::Vec2;
using engine::Vec3;

// Fractions of the screen, measured from the lower left corner. The two points differ in both
// coordinates, so a wrong choice shows in either one.
const Vec2 kWide{0.16f, 0.16f};
const Vec2 kTall{0.3f, 0.3f};

struct Shape {
  int width, height;
  bool portraitSet;
  Vec2 expected;
};
// Taller than wide takes the portrait point when there is one; square counts as wide.
const Shape kShapes[] = {
    {1280, 720, true, kWide}, {1024, 768, true, kWide}, {800, 800, true, kWide},
    {540, 960, true, kTall},  {720, 1280, true, kTall}, {540, 960, false, kWide},
};

// Tests the choice on its own, without a world or a camera. Each shape gets a new anchor, since a
// portrait point left from an earlier case would spoil the last one, which has none.
TEST(ScreenGroundAnchorRule, AWindowTallerThanWideUsesThePortraitPointWhenOneIsSet) {
  for (const Shape& s : kShapes) {
    ScreenGroundAnchor anchor;
    anchor.SetViewportPoint(kWide);
    if (s.portraitSet) anchor.SetPortraitViewportPoint(kTall);
    const Vec2 got = anchor.ViewportPointFor(s.width, s.height);
    EXPECT_EQ(got, s.expected) << s.width << "x" << s.height << (s.portraitSet ? " with" : " without")
                               << " a portrait point";
  }
}

class ScreenGroundAnchorTest : public ::testing::Test {
 protected:
  // Pitched 38° down with a 50° vertical view, the camera sees from 13° to 63° below level along
  // its middle, so the anchor's points have ground under them. The ground height is not zero, so
  // that an anchor ignoring it would be noticed.
  void SetUp() override {
    auto& eye = world.Spawn("Camera");
    eye.GetTransform().SetPosition(Vec3(0, 7.5f, -8.5f));
    eye.GetTransform().SetEulerAngles(Vec3(38, 0, 0));  // looking down at the ground ahead
    eye.AddComponent<engine::Camera>().SetFieldOfView(50.0f);
    anchor = &world.Spawn("Stand").AddComponent<ScreenGroundAnchor>();
    anchor->SetViewportPoint(kWide);
    anchor->SetPortraitViewportPoint(kTall);
    anchor->SetGroundHeight(0.25f);
  }
  void TearDown() override { engine::Screen::Reset(); }

  testing_support::TestWorld world;
  ScreenGroundAnchor* anchor = nullptr;
};

TEST_F(ScreenGroundAnchorTest, TheObjectLandsOnTheGroundUnderItsPointAndFollowsAResize) {
  for (const Shape& s : kShapes) {
    // The fixture's anchor has a portrait point set, so the shape that expects none does not
    // apply.
    if (!s.portraitSet) continue;
    engine::Screen::SetSize(s.width, s.height);
    world.Step();  // placing itself every late update, the anchor follows the new size
    const Vec3 p = anchor->GetTransform().Position();
    EXPECT_NEAR(p.y, 0.25f, 1e-4f);
    // Projects the placed object back through the camera, which tests the placement without
    // repeating its formula. At 540x960 the point (0.3, 0.3) must come out at pixel (162, 288),
    // give or take half a pixel.
    const Vec3 seen = engine::Camera::Main()->WorldToScreenPoint(p);
    EXPECT_NEAR(seen.x, s.expected.x * static_cast<float>(s.width), 0.5f) << s.width << "x" << s.height;
    EXPECT_NEAR(seen.y, s.expected.y * static_cast<float>(s.height), 0.5f) << s.width << "x" << s.height;
  }
}

TEST_F(ScreenGroundAnchorTest, APointAboveTheHorizonLeavesTheObjectWhereItWas) {
  // A wide screen makes the anchor use the viewport point set below. On a tall one it would take
  // the portrait point at 0.3, which lies below the horizon and does meet the ground.
  engine::Screen::SetSize(1280, 720);
  anchor->GetTransform().SetPosition(Vec3(1, 2, 3));
  engine::Camera::Main()->GetTransform().SetEulerAngles(Vec3(0, 0, 0));  // level: the upper half is sky
  anchor->SetViewportPoint(Vec2(0.5f, 0.8f));
  // From a level camera 7.5 up, a ray through 0.8 of the height climbs and never comes down to
  // 0.25. Place reports that with false and must leave the position alone, hence the exact
  // comparison that follows.
  EXPECT_FALSE(anchor->Place());
  EXPECT_EQ(anchor->GetTransform().Position(), Vec3(1, 2, 3));
}

// Loads a one-component prefab and returns the content error's text, or an empty string on
// success. The fields are pasted straight after the type, so they must begin with a comma. On an
// error out keeps its earlier value, so callers check the returned text before using it.
std::string Load(testing_support::TestWorld& world, const std::string& fields, ScreenGroundAnchor** out) {
  try {
    engine::GameObject& made = engine::Instantiate(*world.PrefabFromText(
        R"({"name":"Stand","components":[{"type":"ScreenGroundAnchor")" + fields + "}]}", "stand.json"));
    *out = made.GetComponent<ScreenGroundAnchor>();
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ScreenGroundAnchorContent, ThePortraitPointIsOptionalAndPointsOffTheScreenAreRefused) {
  testing_support::TestWorld world;
  // Has to come before the first load, so that the registry knows the component type named in the
  // text.
  engine::RegisterRenderComponents(world.Registry());
  ScreenGroundAnchor* anchor = nullptr;
  // An assertion rather than an expectation: after a failed load the anchor would still be null
  // when the next line reads from it.
  ASSERT_EQ(Load(world, R"(,"viewportPoint":[0.2,0.1])", &anchor), "");
  EXPECT_EQ(anchor->ViewportPoint(), Vec2(0.2f, 0.1f));
  EXPECT_FALSE(anchor->PortraitViewportPoint().has_value());
  ASSERT_EQ(Load(world, R"(,"viewportPoint":[0.2,0.1],"portraitViewportPoint":[0.3,0.35])", &anchor), "");
  EXPECT_EQ(anchor->PortraitViewportPoint(), Vec2(0.3f, 0.35f));

  // One value lies above 1 and the other below 0, one in each field, so both limits and both
  // points are covered.
  for (const char* bad : {R"(,"viewportPoint":[1.2,0.1])", R"(,"portraitViewportPoint":[0.3,-0.1])"}) {
    const std::string error = Load(world, bad, &anchor);
    // Looks for the message inside the error, so any text around it may change without breaking
    // the test.
    EXPECT_NE(error.find("expected [x, y] within 0..1"), std::string::npos) << bad << ": " << error;
  }
}

}  // namespace
