/*
 * Checks the camera's arithmetic in both directions, from world points to pixels and from pixels
 * back to rays and points, along with box culling, the choice of main camera and the layer mask.
 * The fixture fixes the screen size and the lens, so that expected pixels can be worked out by
 * hand from similar triangles. Screen size is static state shared by the whole process, which is
 * why the fixture restores it after each test. The later tests build their own world and cover
 * cameras that draw into a texture, whose own size replaces the screen's.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// About 1.778. With a 90° vertical view the half height equals the distance, so the half width at
// distance 10 is about 17.78.
constexpr float kAspect = 1280.0f / 720.0f;

class CameraTest : public ::testing::Test {
 protected:
  // A 90° field of view has a half-angle tangent of 1, which keeps the expected values simple. The
  // near and far planes set here are the ones the ray and frustum tests count on.
  void SetUp() override {
    engine::Screen::SetSize(1280, 720);
    auto& go = world.Spawn("Camera");
    camera = &go.AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(100.0f);
  }
  void TearDown() override { engine::Screen::Reset(); }

  testing_support::TestWorld world;
  Camera* camera = nullptr;
};

// The default tolerance is a hundredth of a pixel when x and y are screen coordinates, and a
// hundredth of a world unit when the vectors are positions.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Screen y grows upwards and z carries the distance along the view. For (0, -5, 20) the half
// height is 20, so the point sits a quarter of the way down: 360 - 0.25 * 360 = 270.
TEST_F(CameraTest, PointsAheadProjectToTheirScreenPixelsWithTheirDistance) {
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  // Vertical field of view 90°: at distance 10 the screen spans ±10 up and ±10·aspect across.
  const Case cases[] = {
      {{0, 0, 10}, {640, 360, 10}},
      {{10 * kAspect, 0, 10}, {1280, 360, 10}},
      {{-10 * kAspect, 10, 10}, {0, 720, 10}},
      {{0, -5, 20}, {640, 360 - 90, 20}},
      {{2.5f * kAspect, 0, 5}, {960, 360, 5}},
  };
  for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
}

// Only the sign of z is checked: it is what tells a point behind the camera from one ahead, since
// x and y alone do not.
TEST_F(CameraTest, APointBehindTheCameraHasANegativeDistance) {
  EXPECT_LT(camera->WorldToScreenPoint(Vec3(0, 0, -3)).z, 0.0f);
}

TEST_F(CameraTest, TurningTheCameraRightLooksDownPositiveX) {
  // The camera is both turned and moved, so the view has to undo the position as well as the
  // rotation. The point at x = 11 is then 10 ahead of a camera at x = 1.
  camera->GetTransform().SetEulerAngles(Vec3(0, 90, 0));
  camera->GetTransform().SetPosition(Vec3(1, 2, 3));
  ExpectNear(camera->WorldToScreenPoint(Vec3(11, 2, 3)), Vec3(640, 360, 10));
  // Forward +x, so world +z is to the camera's left.
  EXPECT_LT(camera->WorldToScreenPoint(Vec3(11, 2, 5)).x, 640.0f);
}

TEST_F(CameraTest, AScreenRayStartsOnTheNearPlaneAndPassesThroughTheProjectedPoint) {
  engine::Ray centre = camera->ScreenPointToRay(Vec2(640, 360));
  ExpectNear(centre.origin, Vec3(0, 0, 0.5f), 1e-3f);
  ExpectNear(centre.direction, Vec3(0, 0, 1), 1e-4f);

  Vec3 target(3, -2, 12);
  Vec3 screen = camera->WorldToScreenPoint(target);
  // Only the pixel goes into the ray, the depth being dropped. ScreenToWorldPoint below gets the
  // full vector, because it needs that depth to pick one point along the ray.
  engine::Ray ray = camera->ScreenPointToRay(Vec2(screen));
  // Measured from the ray's own origin, which lies on the near plane rather than at the camera.
  Vec3 toTarget = engine::Vec::Normalized(target - ray.origin);
  ExpectNear(ray.direction, toTarget, 1e-3f);
  ExpectNear(camera->ScreenToWorldPoint(screen), target, 1e-2f);
}

TEST_F(CameraTest, TheFrustumTestKeepsBoxesInViewAndDropsTheRest) {
  struct Case {
    const char* what;
    Bounds box;
    bool visible;
  };
  // The boxes are one unit across. The one just past the right edge is centred at x = 19.78, so
  // its inner far edge is at x = 19.28, z = 10.5, where the view reaches only 18.67. The
  // overlapping one starts at 17.68, inside the 17.78 reached at z = 10. Partial overlap counts as
  // visible, also across the near plane.
  const Case cases[] = {
      {"ahead", Bounds(Vec3(0, 0, 10), Vec3(1)), true},
      {"behind", Bounds(Vec3(0, 0, -5), Vec3(1)), false},
      {"far off to the right", Bounds(Vec3(100, 0, 10), Vec3(1)), false},
      {"just past the right edge", Bounds(Vec3(10 * kAspect + 2.0f, 0, 10), Vec3(1)), false},
      {"overlapping the right edge", Bounds(Vec3(10 * kAspect + 0.4f, 0, 10), Vec3(1)), true},
      {"beyond the far plane", Bounds(Vec3(0, 0, 150), Vec3(1)), false},
      {"across the near plane", Bounds(Vec3(0, 0, 0.3f), Vec3(1)), true},
      {"above the top edge", Bounds(Vec3(0, 12, 10), Vec3(1)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(camera->IsVisible(c.box), c.visible) << c.what;
}

// The mark is a preference and not a condition: once the marked camera is off, an enabled camera
// without the mark is returned. Null comes back only when no enabled camera is left.
TEST_F(CameraTest, TheMainCameraIsTheOneMarkedMainAndNoneWhenAllAreOff) {
  EXPECT_EQ(Camera::Main(), camera);
  auto& other = world.Spawn("Other").AddComponent<Camera>();
  other.SetIsMain(false);
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, AKeptProjectionFollowsEveryChangeOfThePoseTheSettingsAndTheScreen) {
  // The camera hangs from a rig, as a following camera does: a move of the rig alone
  // must reach it. After each change it must project exactly as a camera built afresh
  // with the same parent, pose and settings.
  engine::GameObject& rig = world.Spawn("Rig");
  camera->GetGameObject().SetParent(&rig, false);
  const Vec3 points[] = {{0.3f, -1.2f, 9.0f}, {-4.0f, 2.5f, 30.0f}, {1.0f, 0.0f, -2.0f}};
  Vec3 tilt(0.0f);  // the camera's own turn, given to the fresh one the same way
  // Builds a second camera under the same rig, copies the pose and settings to it, and compares
  // the projections. The fresh camera has nothing kept from before, so a stale value in the tested
  // one shows up as a difference.
  auto expectAsFresh = [&](const char* after) {
    engine::GameObject& probe = world.Spawn("Probe");
    probe.SetParent(&rig, false);
    probe.GetTransform().SetLocalPosition(camera->GetTransform().LocalPosition());
    // Built from the same Euler angles rather than copied from the camera, so both rotations go
    // through the same conversion and the exact comparison below stays fair.
    probe.GetTransform().SetLocalRotation(engine::Rotation::Euler(tilt));
    auto& fresh = probe.AddComponent<Camera>();
    // Keeps the probe from competing with the tested camera for the mark of main camera.
    fresh.SetIsMain(false);
    fresh.SetFieldOfView(camera->FieldOfView());
    fresh.SetNearClipPlane(camera->NearClipPlane());
    fresh.SetFarClipPlane(camera->FarClipPlane());
    for (const Vec3& p : points) {
      const Vec3 kept = camera->WorldToScreenPoint(p), built = fresh.WorldToScreenPoint(p);
      // Compared exactly, without a tolerance: the same inputs through the same arithmetic must
      // give the same bits, so even a slightly outdated matrix fails.
      EXPECT_EQ(kept.x, built.x) << after;
      EXPECT_EQ(kept.y, built.y) << after;
      EXPECT_EQ(kept.z, built.z) << after;
    }
    // A probe is spawned for each change and stays in the world, so it is switched off once
    // compared.
    probe.SetActive(false);
  };
  for (const Vec3& p : points) camera->WorldToScreenPoint(p);  // fills what it keeps
  rig.GetTransform().SetPosition(Vec3(3.0f, 1.0f, -2.0f));
  expectAsFresh("the rig moved");
  rig.GetTransform().SetRotation(engine::Rotation::Euler(Vec3(0.0f, 30.0f, 0.0f)));
  expectAsFresh("the rig turned");
  // The lambda captures tilt by reference, so it has to be updated before the next comparison or
  // the probe would be built with the old turn.
  tilt = Vec3(20.0f, 0.0f, 0.0f);
  camera->GetTransform().SetLocalRotation(engine::Rotation::Euler(tilt));
  expectAsFresh("the camera tilted");
  camera->SetFieldOfView(50.0f);
  expectAsFresh("the field of view changed");
  camera->SetNearClipPlane(1.0f);
  camera->SetFarClipPlane(40.0f);
  expectAsFresh("the clip planes changed");
  // Swapping the sides takes the aspect from 1.778 to 0.5625 without touching the camera itself,
  // so the camera has to notice the new screen size on its own.
  engine::Screen::SetSize(720, 1280);
  expectAsFresh("the screen turned upright");
}

}  // namespace

namespace {

TEST(CameraPictureTest, ACameraDrawingIntoAPictureTakesItsAspectAndIsNeverTheMainCamera) {
  testing_support::TestWorld world;
  engine::GameObject& screenCam = world.Spawn("Screen");
  screenCam.AddComponent<engine::Camera>().SetIsMain(false);
  engine::GameObject& panelCam = world.Spawn("Panel");
  auto& panel = panelCam.AddComponent<engine::Camera>();
  // 300 wide by 600 high gives the aspect of 0.5 expected below.
  panel.SetTargetTexture(std::make_shared<engine::RenderTexture>(300, 600));
  EXPECT_EQ(engine::Camera::Main(), screenCam.GetComponent<engine::Camera>())
      << "a picture camera is skipped even when the screen camera is not marked main";
  EXPECT_FLOAT_EQ(panel.Aspect(), 0.5f);
  EXPECT_EQ(panel.PixelWidth(), 300);
  // Its view maps the picture's corners, not the screen's.
  engine::Vec3 ahead = panelCam.GetTransform().Position() + engine::Vec3(0, 0, 10);
  // A point straight ahead lands in the middle of the picture, 300 / 2 = 150 across and 600 / 2 =
  // 300 up, whatever the screen's size is.
  EXPECT_NEAR(panel.WorldToScreenPoint(ahead).x, 150.0f, 1e-3f);
  EXPECT_NEAR(panel.WorldToScreenPoint(ahead).y, 300.0f, 1e-3f);
}

TEST(CameraPictureTest, TheCullingMaskSaysWhichLayersACameraDraws) {
  testing_support::TestWorld world;
  auto& cam = world.Spawn("Cam").AddComponent<engine::Camera>();
  EXPECT_TRUE(cam.DrawsLayer(0));
  EXPECT_TRUE(cam.DrawsLayer(31));
  // Bit n stands for layer n, so this mask lets through layer 5 alone. Before it is set, the
  // lowest and highest bits, 0 and 31, are both on.
  cam.SetCullingMask(1u << 5);
  EXPECT_FALSE(cam.DrawsLayer(0));
  EXPECT_TRUE(cam.DrawsLayer(5));
  // A layer outside the mask's bits must be turned away before any shift, since shifting by a
  // negative count is undefined in C++.
  EXPECT_FALSE(cam.DrawsLayer(-1));
}

}  // namespace
