/*
 * Checks the hexagonal tile collider built from a scene file, by casting rays down on it and by
 * letting a ball settle on it. The constructor loads the tile and steps once, so each test starts
 * with it in place.
 */
#include "engine/physics/HexPrismCollider.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_tests {
namespace {

// A tile of corner radius 1 and height 0.5, its top at y = 0, from a scene file.
class HexPrismTest : public PhysicsTest {
 protected:
  HexPrismTest() {
    // Half of the 0.5 height above y = -0.25 puts the top at 0, and the scale of 2 gives a corner
    // radius of 1.
    world.LoadSceneText(R"({"objects": [{"name": "Hex", "position": [0, -0.25, 0], "scale": [2, 0.5, 2],
                             "components": [{"type": "HexPrismCollider", "friction": 0.3}]}]})");
    world.Step(1);
  }
  bool HitsFromAbove(float x, float z, RaycastHit& hit) {
    return physics->Raycast(Vec3(x, 5.0f, z), Vec3(0.0f, -1.0f, 0.0f), hit, 10.0f, PhysicsLayers::AllLayers,
                            QueryTriggerInteraction::Ignore);
  }
};

TEST_F(HexPrismTest, TheTopIsFlatOutToTheCornersAndNothingStandsBeyondTheFlatSides) {
  struct Case {
    float x, z;
    bool solid;
  };
  // Corner at +x (radius 1), flat sides at the apothem sqrt(3)/2 along z.
  const Case cases[] = {{0, 0, true}, {0.97f, 0, true}, {-0.97f, 0, true}, {0, 0.84f, true},
                        {0, 0.9f, false}, {1.03f, 0, false}, {0.5f, 0.84f, true}, {0.6f, 0.84f, false}};
  // The last two cases straddle the slanted side from (1, 0) to (0.5, 0.866), where sqrt(3)x + z =
  // 1.732: x = 0.5 gives 1.706, inside, and x = 0.6 gives 1.879, outside.
  for (const Case& c : cases) {
    RaycastHit hit;
    bool hitIt = HitsFromAbove(c.x, c.z, hit);
    EXPECT_EQ(hitIt, c.solid) << "at (" << c.x << ", " << c.z << ")";
    if (hitIt) EXPECT_NEAR(hit.Point().y, 0.0f, 1e-3f);
  }
  EXPECT_FLOAT_EQ(world.Scenes().GetActiveScene()->Find("Hex")->GetComponent<HexPrismCollider>()->Friction(), 0.3f);
}

TEST_F(HexPrismTest, ABallDroppedOnTheTileComesToRestOnItsTop) {
  GameObject& ball = world.Spawn("Ball");
  ball.GetTransform().SetPosition(Vec3(0.3f, 1.0f, -0.2f));
  ball.AddComponent<SphereCollider>().SetRadius(0.25f);
  ball.AddComponent<Rigidbody>();
  world.Step(150);
  // At rest the ball's centre is one radius, 0.25, above the top at y = 0.
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.05f);
}

}  // namespace
}  // namespace physics_tests
