// Platforms that carry fighters: the moving platform's smoothed velocity and the
// rotating platform's point velocity and turn.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "game/level/platform/MovePlatform.h"
#include "game/level/platform/RotatingPlatform.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Level::MovePlatform;
using Kelvash::Level::RotatingPlatform;

// The platforms are held by reference and live in the scene, which has to be declared before them
// because both are looked up in it during construction.
class Motion : public PiecesTest {
 protected:
  Motion()
      : scene(LoadObjects(R"(
          { "name": "Raft", "position": [1, 0, 0], "components": [ {"type": "MovePlatform"} ] },
          { "name": "Wheel", "position": [0, 0, 5],
            "components": [ {"type": "RotatingPlatform", "angularVelocity": [0, 90, 0]} ] })")),
        raft(Find<MovePlatform>(scene, "Raft")),
        wheel(Find<RotatingPlatform>(scene, "Wheel")) {
    world.Step();
  }
  engine::Scene& scene;
  MovePlatform& raft;
  RotatingPlatform& wheel;
};

TEST_F(Motion, AMovedPlatformApproachesItsDisplacementPerFrameAndDecaysByFourFifthsOnceStill) {
  const Vec3 step(0.1f, 0.0f, -0.05f);
  Vec3 expected(0.0f);
  for (int frame = 0; frame < 40; ++frame) {
    // The raft is moved before the step, so that the step sees this displacement as the frame's
    // motion.
    raft.GetTransform().Translate(step, engine::Space::World);
    world.Step();
    // A fifth of the remaining gap closes each frame: for x = 0.1 the values run 0.02, 0.036,
    // 0.0488. After 40 frames the gap is 0.8^40, about 0.0001 of the step, hence the looser check
    // after the loop.
    expected += (step - expected) * 0.2f;
    ASSERT_NEAR(raft.GetPointVelocity(Vec3(0.0f)).x, expected.x, 1e-5f) << "frame " << frame;
  }
  EXPECT_NEAR(raft.GetPointVelocity(Vec3(9, 9, 9)).z, -0.05f, 1e-3f) << "the same for every point";
  for (int frame = 0; frame < 5; ++frame) {
    const Vec3 before = raft.GetPointVelocity(Vec3(0.0f));
    world.Step();
    const Vec3 after = raft.GetPointVelocity(Vec3(0.0f));
    EXPECT_NE(after.x, 0.0f) << "no sudden stop";
    // With no movement the target is zero, so closing a fifth of the gap leaves four fifths of the
    // old value.
    EXPECT_NEAR(after.x, before.x * 0.8f, 1e-6f);
    EXPECT_NEAR(after.z, before.z * 0.8f, 1e-6f);
  }
}

TEST_F(Motion, ARotatingPlatformCarriesPointsByThisFramesTurnAndNotItsCentre) {
  const Vec3 centre = wheel.GetTransform().Position();
  EXPECT_EQ(wheel.GetPointVelocity(centre), Vec3(0.0f));
  // 90 degrees a second over one 0.02 s frame is 1.8 degrees.
  const float degrees = 90.0f * 0.02f;
  const float radians = glm::radians(degrees);
  // A positive turn about y takes +x towards −z.
  const Vec3 carried = wheel.GetPointVelocity(centre + Vec3(2, 0.5f, 0));
  // The result is the point's displacement in one frame. An arm of 2 along x gives about -0.001 in
  // x and -0.063 in z, and the height of 0.5 has no effect as it lies along the axis.
  EXPECT_NEAR(carried.x, 2.0f * (std::cos(radians) - 1.0f), 1e-5f);
  EXPECT_NEAR(carried.y, 0.0f, 1e-6f);
  EXPECT_NEAR(carried.z, -2.0f * std::sin(radians), 1e-5f);

  world.StepSeconds(1.0f);
  // A quarter turn brings the forward direction from +z to +x. One frame more or less is 1.8
  // degrees, whose cosine of 0.9995 still fits the tolerance.
  EXPECT_NEAR(glm::dot(wheel.GetTransform().Forward(), Vec3(1, 0, 0)), 1.0f, 1e-3f) << "a quarter turn in a second";
  EXPECT_EQ(wheel.GetTransform().Position(), centre);
}

}  // namespace
}  // namespace level_tests
