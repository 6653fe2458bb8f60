// The camera rig in a level: follow height, shakes, see-through walls.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/match/CameraTracking.h"
#include "game/level/match/WallVisionHelper.h"
#include "tests/game/match/MatchFixture.h"

namespace match_tests {
namespace {

// Checks the camera rig inside a running match: where it stands relative to the player, how far
// hits shake it, and when a wall in its line of sight turns see-through. The rig object follows
// the player while the camera beneath it shakes in local space, so the helpers measure the
// camera's local position to leave the following out. Each test loads a level and plays until the
// fighters are handed over before it looks at the rig.
class CameraTest : public MatchTest {
 protected:
  Kelvash::CameraTracking& Rig() { return *Controller().CameraTracking; }
  engine::Transform& CameraTransform() { return Rig().cameraThis->GetTransform(); }
  /// Largest distance of the camera from its rest place over `frames` frames.
  float LargestOffset(int frames) {
    // The place at the time of the call counts as rest, so the camera must not be shaking already.
    const Vec3 rest = CameraTransform().LocalPosition();
    float most = 0.0f;
    for (int i = 0; i < frames; ++i) {
      world.Step();
      most = std::max(most, engine::Vec::Distance(CameraTransform().LocalPosition(), rest));
    }
    return most;
  }
};

TEST_F(CameraTest, TheRigFollowsThePlayerAtAFixedHeightAndOffset) {
  LoadLevel({.startPositions = 2});
  PlayUntilStart();
  world.Step(2);
  const Vec3 p = Player()->Position();
  const Vec3 rig = Rig().GetTransform().Position();
  EXPECT_NEAR(rig.x, p.x, 0.01f);
  // The 9 up and 8 back are the Distance value that the fixture writes into the level.
  EXPECT_NEAR(rig.y, p.y + 9.0f, 0.01f);
  EXPECT_NEAR(rig.z, p.z - 8.0f, 0.01f);
  // A jump does not lift the camera.
  Player()->GetTransform().SetPosition(p + Vec3(1.0f, 1.5f, 0.0f));
  world.Step();
  // The player moved up by 1.5 and sideways by 1. The rig must take over the sideways part in the
  // same frame and leave out the height.
  EXPECT_NEAR(Rig().GetTransform().Position().y, rig.y, 0.01f);
  EXPECT_NEAR(Rig().GetTransform().Position().x, Player()->Position().x, 0.01f);
}

TEST_F(CameraTest, HitsOnThePlayerShakeFromFiveDamageUpToTheDesignerMaximumAndArenaDamageNeverShakes) {
  LoadLevel({.startPositions = 3});
  PlayUntilStart();
  CharacterUnit* bot = Bots()[0];
  EXPECT_FLOAT_EQ(Rig().ShakeStrength(4.9f), 0.0f);
  EXPECT_FLOAT_EQ(Rig().ShakeStrength(5.0f), 0.5f);
  EXPECT_FLOAT_EQ(Rig().ShakeStrength(100000.0f), 1.0f) << "clamped to maxShakeStrength";

  struct Case {
    float damage;
    bool fromBot;
    float least, most;
  };
  // A shake is checked against a range, since the largest offset seen depends on where the sampled
  // frames fall. The last case has no source, which stands for arena damage, and must give exactly
  // zero although 30 is far above the limit of 5.
  for (Case c : {Case{4.9f, true, 0.0f, 0.0f}, Case{5.0f, true, 0.05f, 0.5f}, Case{60.0f, true, 0.3f, 1.0f},
                 Case{30.0f, false, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.damage);
    // Taken before the hit, so the check after the shake compares with a place the hit could not
    // have moved.
    const Vec3 rest = CameraTransform().LocalPosition();
    Hurt(*Player(), c.fromBot ? bot : nullptr, c.damage);
    const float offset = LargestOffset(20);
    EXPECT_GE(offset, c.least);
    EXPECT_LE(offset, c.most + 1e-4f);
    EXPECT_LT(engine::Vec::Distance(CameraTransform().LocalPosition(), rest), 1e-4f) << "back at rest";
    // Health refuses the same source for 0.3 s and a dead player stops the rig: heal between cases.
    world.Step(16);
  }
}

TEST_F(CameraTest, AWallBetweenCameraAndPlayerIsSeeThroughUntilPointTwoSecondsAfterTheLastFrameItWasCrossed) {
  // The extra object text begins with a comma because the fixture puts it straight after the last
  // object of its list.
  LoadLevel({.startPositions = 2, .extraObjects = R"(,
    { "name": "Wall", "layer": "Wall", "position": [0, 1, 0], "scale": [4, 2, 0.3],
      "components": [{ "type": "MeshRenderer", "mesh": "Box" }, { "type": "BoxCollider" },
                     { "type": "WallVisionHelper", "invisibleMaterial": [1, 1, 1, 0.25] }] })"});
  PlayUntilStart();
  world.Step(2);
  auto* wall = world.Scenes().GetActiveScene()->Find("Wall")->GetComponent<Kelvash::WallVisionHelper>();
  ASSERT_NE(wall, nullptr);
  EXPECT_FALSE(wall->IsInvisible());
  // Between the camera (9 up, 8 back) and the player.
  const Vec3 between = engine::Vec::Lerp(Rig().cameraThis->GetTransform().Position(), Player()->Position(), 0.6f);
  engine::GameObject& object = wall->GetGameObject();
  object.GetTransform().SetPosition(between);
  world.Step(2);
  EXPECT_TRUE(wall->IsInvisible());
  object.GetTransform().SetPosition(Vec3(40.0f, 1.0f, 40.0f));
  // The two waits stand on either side of the 0.2 s limit: 0.16 s is still inside it, and 0.16 +
  // 0.08 = 0.24 s is past it.
  world.StepSeconds(0.16f);
  EXPECT_TRUE(wall->IsInvisible());
  world.StepSeconds(0.08f);
  EXPECT_FALSE(wall->IsInvisible());
}

}  // namespace
}  // namespace match_tests
