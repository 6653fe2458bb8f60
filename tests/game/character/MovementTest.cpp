/*
 * Steps fighters frame by frame and compares the velocity of their bodies with worked numbers. A
 * direction enters through the input, reaches the movement ability, and is turned into velocity
 * during the next step. The ability uses the direction up each frame, so a held stick has to be
 * sent again before every step. Horizontal speed eases towards its target, stops at once without
 * input, and gains whatever a platform underfoot adds, while vertical speed is left alone.
 */
#include <cmath>

#include "game/character/IPlatform.h"
#include "tests/game/character/MovementFixture.h"

using namespace character_tests;

namespace {

// Moves every point on it by a fixed displacement per frame.
class SlidingPlatform final : public Component, public IPlatform {
 public:
  // A displacement per frame, although the method returning it speaks of velocity; the expected
  // results divide it by the frame time.
  Vec3 perFrame{0.0f};
  Vec3 GetPointVelocity(Vec3 /*point*/) override { return perFrame; }
};

}  // namespace

// Stored and heading are separate because a short offset is kept as it is, yet still travels at
// full speed.
struct DirectionCase {
  Vec3 input;
  Vec3 stored;     // what the ability keeps (clamped to length 1)
  Vec3 heading;    // the direction of full-speed travel
};

// The input (3, 0, 4) has length 5 and is stored as (0.6, 0, 0.8). The input (0.3, 0, 0.4) has
// length 0.5 and is stored unchanged, but its heading is the same (0.6, 0, 0.8), so both end at 3
// and 4 units per second.
TEST_F(MovementTest, AnyStickOffsetWalksAtFullSpeedAlongTheNormalisedDirection) {
  const DirectionCase cases[] = {
      {{0.3f, 0.0f, 0.4f}, {0.3f, 0.0f, 0.4f}, {0.6f, 0.0f, 0.8f}},
      {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}, {0.6f, 0.0f, 0.8f}},
      {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},
      {{-0.05f, 0.0f, 0.0f}, {-0.05f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
  };
  float x = 0.0f;
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "input " << c.input.x << "," << c.input.z);
    // Fighters of earlier cases stay in the world, so each new one stands 5 units further along.
    FighterParts f = Fighter({x += 5.0f, 0.0f, 0.0f}, {.maxSpeed = 5.0f});
    world.Step();
    // The ability is called directly here so that the stored direction can be read before a step
    // uses it up.
    f.movement->OnMoveDirection(c.input);
    ExpectNear(f.movement->MoveDirection(), c.stored);
    // Each frame leaves 0.76 of the gap to full speed, so after 120 frames what remains is far
    // below the tolerance.
    for (int i = 0; i < 120; ++i) {
      f.input->SetLeftDirection(c.input);
      world.Step();
    }
    ExpectNear(f.rigidbody->Velocity(), c.heading * 5.0f, 1e-3f);
    EXPECT_EQ(f.movement->MoveDirection(), Vec3(0.0f)) << "the direction is used up by each frame";
  }
}

struct RateCase {
  float dt;
  float afterOne;  // share of full speed after one frame from rest
  float afterTwo;
};

TEST_F(MovementTest, PressingTheStickClosesClamp01Of12TimesTheFrameTimeOfTheDifferencePerFrame) {
  const RateCase cases[] = {
      {0.02f, 0.24f, 0.24f + 0.76f * 0.24f},
      {1.0f / 60.0f, 0.2f, 0.36f},
      {0.1f, 1.0f, 1.0f},  // 12 × 0.1 is clamped to all of it
  };
  float x = 0.0f;
  for (const RateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dt " << c.dt);
    FighterParts f = Fighter({x += 5.0f, 0.0f, 0.0f}, {.maxSpeed = 4.0f});
    world.Step();
    ASSERT_EQ(f.rigidbody->Velocity(), Vec3(0.0f));
    f.input->SetLeftDirection({1.0f, 0.0f, 0.0f});
    // The engine is stepped directly because the frame time is what varies between the cases.
    world.GetEngine().Step(c.dt);
    ExpectNear(f.rigidbody->Velocity(), Vec3(4.0f * c.afterOne, 0.0f, 0.0f));
    f.input->SetLeftDirection({1.0f, 0.0f, 0.0f});
    world.GetEngine().Step(c.dt);
    ExpectNear(f.rigidbody->Velocity(), Vec3(4.0f * c.afterTwo, 0.0f, 0.0f));
  }
}

TEST_F(MovementTest, ReleasingTheStickStopsHorizontalMotionInTheSameFrameAndLeavesVerticalMotionAlone) {
  FighterParts f = Fighter({0.0f, 0.0f, 0.0f});
  world.Step();
  for (int i = 0; i < 30; ++i) {
    f.input->SetLeftDirection({0.0f, 0.0f, 1.0f});
    world.Step();
  }
  ASSERT_GT(f.rigidbody->Velocity().z, 4.0f);
  const Vec3 v = f.rigidbody->Velocity();
  // The fall is set by hand; gravity is off, so any change to the -3 would have to come from the
  // movement.
  f.rigidbody->SetVelocity({v.x, -3.0f, v.z});
  f.input->SetLeftDirection(Vec3(0.0f));
  world.Step();
  ExpectNear(f.rigidbody->Velocity(), Vec3(0.0f, -3.0f, 0.0f));

  // Steering in the air keeps the vertical speed exactly.
  f.rigidbody->SetVelocity({0.0f, 4.0f, 0.0f});
  f.input->SetLeftDirection({1.0f, 0.0f, 0.0f});
  world.Step();
  EXPECT_FLOAT_EQ(f.rigidbody->Velocity().y, 4.0f);
  EXPECT_GT(f.rigidbody->Velocity().x, 0.0f);
}

TEST_F(MovementTest, AHeldOffMovementLeavesTheBodyAloneAndAnInitializedOneIsNotKinematic) {
  FighterParts f = Fighter({0.0f, 0.0f, 0.0f});
  world.Step();
  EXPECT_FALSE(f.rigidbody->IsKinematic()) << "active movement frees the body for physics";
  f.rigidbody->SetVelocity({2.0f, 0.0f, 0.0f});
  GameObject& holder = world.Spawn("Stun");
  f.movement->AddDeactivator(&holder);
  // The same zero direction that stops an active fighter dead must do nothing here, so the push of
  // 2 has to survive the step.
  f.input->SetLeftDirection(Vec3(0.0f));
  world.Step();
  {
    SCOPED_TRACE("a pushed fighter keeps flying while held off");
    ExpectNear(f.rigidbody->Velocity(), Vec3(2.0f, 0.0f, 0.0f));
  }
  f.movement->RemoveDeactivator(&holder);
  world.Step();
  SCOPED_TRACE("back on without input it stops dead");
  ExpectNear(f.rigidbody->Velocity(), Vec3(0.0f));
}

// Which object carries the platform component relative to the collider that the ground hit names.
enum class PlatformAt { ColliderObject, Parent, Nowhere };

struct CarryCase {
  const char* name;
  PlatformAt where;
  Vec3 input;
  Vec3 expected;  // velocity after one frame from rest at 50 frames per second
};

// Standing still takes the whole 2.5 in one frame, without easing. Walking eases towards the sum
// instead: 0.24 × (5 + 2.5) = 1.8 after the first frame.
TEST_F(MovementTest, APlatformUnderTheFighterAddsItsDisplacementPerFrameTimeToTheVelocity) {
  // 0.05 units per frame at 50 frames per second is 2.5 units per second.
  const CarryCase cases[] = {
      {"standing still on the platform", PlatformAt::ColliderObject, Vec3(0.0f), {2.5f, 0.0f, 0.0f}},
      {"platform found on a parent of the collider", PlatformAt::Parent, Vec3(0.0f), {2.5f, 0.0f, 0.0f}},
      {"walking eases towards speed plus carry", PlatformAt::ColliderObject, {1.0f, 0.0f, 0.0f},
       {0.24f * (5.0f + 2.5f), 0.0f, 0.0f}},
      {"plain ground carries nothing", PlatformAt::Nowhere, Vec3(0.0f), Vec3(0.0f)},
  };
  float x = 0.0f;
  for (const CarryCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& platformRoot = world.Spawn("Platform");
    GameObject& deck = GameObject::Create("Deck", &platformRoot);
    auto& box = deck.AddComponent<BoxCollider>();
    if (c.where != PlatformAt::Nowhere) {
      GameObject& host = c.where == PlatformAt::Parent ? platformRoot : deck;
      host.AddComponent<SlidingPlatform>().perFrame = Vec3(0.05f, 0.0f, 0.0f);
    }
    FighterParts f = Fighter({x += 5.0f, 0.0f, 0.0f});
    world.Step();
    // The ground hit is handed over directly after the settling step, so the next step has this
    // deck's collider as its ground.
    f.movement->SetSpherecastHitInfo(RaycastHit(&box, Vec3(x, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 0.3f));
    f.input->SetLeftDirection(c.input);
    world.Step();
    ExpectNear(f.rigidbody->Velocity(), c.expected);
  }
}
