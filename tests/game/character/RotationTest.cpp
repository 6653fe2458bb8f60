/*
 * Checks how a fighter turns: towards its steering direction while there is one, and otherwise
 * towards the nearest living opponent in reach. Each test spawns fighters without a movement
 * ability, feeds directions to their input, steps the world and reads the result through
 * Heading(). The later tests also follow the automatic ability's target list as opponents die or
 * are destroyed.
 */
#include <cmath>

#include "engine/math/MathUtils.h"
#include "tests/game/character/MovementFixture.h"

using namespace character_tests;

namespace {

// Degrees of heading about world y, 0 along +z, 90 along +x.
float Heading(const FighterParts& f) {
  // x goes first in atan2, so a forward of (1, 0, 0) gives 90. Facing -z can come out as 180 or
  // -180, which is why a caller checking that heading takes the absolute value.
  const Vec3 fwd = f.root->GetTransform().Forward();
  return std::atan2(fwd.x, fwd.z) * kRad2Deg;
}

class RotationTest : public MovementTest {
 protected:
  // Has both ways of turning and health, so steering can hand over between them and the fighter
  // can be killed.
  FighterParts Turner(Vec3 at, std::string name = "Turner") {
    return Fighter(at, {.movement = false, .rotation = true, .autoRotate = true, .health = true}, std::move(name));
  }
  // Sets the input again before every step. A zero vector means no steering and leaves facing to
  // the automatic ability.
  void Frames(FighterParts& f, Vec3 input, int n) {
    for (int i = 0; i < n; ++i) {
      f.input->SetLeftDirection(input);
      world.Step();
    }
  }
};

}  // namespace

TEST_F(RotationTest, SteeringTurnsTheBodyTwelveTimesTheFrameTimeOfTheWayPerFrame) {
  FighterParts f = Fighter({0.0f, 0.0f, 0.0f}, {.movement = false, .rotation = true});
  world.Step();
  ASSERT_NEAR(Heading(f), 0.0f, 1e-3f);
  f.input->SetLeftDirection({1.0f, 0.0f, 0.0f});
  world.Step();
  // Twelve times the 0.02 s step is 0.24, so the first frame covers 24 % of the 90 degrees, or
  // 21.6.
  EXPECT_NEAR(Heading(f), 90.0f * 0.24f, 0.05f);
  for (int i = 0; i < 60; ++i) world.Step();  // the direction is kept until the next one
  EXPECT_NEAR(Heading(f), 90.0f, 0.05f);
}

TEST_F(RotationTest, ATinyDirectionKeepsTheHeadingAndATiltedBodyIsLevelledUpright) {
  FighterParts f = Fighter({0.0f, 0.0f, 0.0f}, {.movement = false, .rotation = true});
  world.Step();
  f.root->GetTransform().SetRotation(Rotation::Euler(20.0f, 30.0f, 0.0f));
  f.input->SetLeftDirection({0.01f, 0.0f, -0.02f});  // squared length 0.0005, below 0.001
  for (int i = 0; i < 60; ++i) world.Step();
  ExpectNear(f.root->GetTransform().Up(), {0.0f, 1.0f, 0.0f}, 1e-3f);
  // Had the tiny direction been followed, the heading would have gone to about 153 degrees instead
  // of staying at 30.
  EXPECT_NEAR(Heading(f), 30.0f, 0.05f);
}

// The world is not stepped between the inputs, so the hand-over has to happen inside
// SetLeftDirection(), with one of the two active at a time.
TEST_F(RotationTest, SteeringHandsFacingToRotationAndNoSteeringHandsItToAutomaticFacing) {
  FighterParts f = Turner({0.0f, 0.0f, 0.0f});
  world.Step();
  f.input->SetLeftDirection({0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(f.rotation->IsActive());
  EXPECT_FALSE(f.autoRotate->IsActive());
  f.input->SetLeftDirection(Vec3(0.0f));
  EXPECT_FALSE(f.rotation->IsActive());
  EXPECT_TRUE(f.autoRotate->IsActive());
  f.input->SetLeftDirection({-1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(f.rotation->IsActive());
  EXPECT_FALSE(f.autoRotate->IsActive());
}

struct RangeCase {
  float distance;
  bool turns;
};

TEST_F(RotationTest, WithoutSteeringTheFighterFacesTheNearestOpponentWithinThreeUnitsOnly) {
  // 3.0 itself still turns the fighter, so the limit is inclusive.
  const RangeCase cases[] = {{2.0f, true}, {2.9f, true}, {3.0f, true}, {3.1f, false}, {6.0f, false}};
  float z = 0.0f;
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "opponent at " << c.distance);
    FighterParts self = Turner({0.0f, 0.0f, z}, "Self");
    FighterParts other = Turner({c.distance, 0.0f, z}, "Opponent");
    world.Step();
    // Holds for the opponent at 6.0 too: the list is not filtered by distance, and the range
    // matters only for facing.
    ASSERT_EQ(self.autoRotate->_targets.size(), 1u) << "only the other fighter is a target";
    Frames(self, Vec3(0.0f), 60);
    EXPECT_NEAR(Heading(self), c.turns ? 90.0f : 0.0f, 0.1f);
    engine::Destroy(self.root);
    engine::Destroy(other.root);
    // Lets the destruction take effect before the next pair spawns; a leftover fighter would make
    // the target count wrong.
    world.Step();
    z += 20.0f;
  }
}

TEST_F(RotationTest, AKilledOpponentStopsAttractingAtOnceWhileItsBodyStaysInTheArena) {
  FighterParts self = Turner({0.0f, 0.0f, 0.0f}, "Self");
  FighterParts near = Turner({2.0f, 0.0f, 0.0f}, "Near");
  // At 2.5 it is also within reach, so only its greater distance keeps it from being faced at
  // first.
  FighterParts far = Turner({0.0f, 0.0f, -2.5f}, "Far");
  near.health->SetStartHealth(100.0f);
  world.Step();
  Frames(self, Vec3(0.0f), 60);
  ASSERT_NEAR(Heading(self), 90.0f, 0.1f) << "the nearer opponent wins";

  Kelvash::Character::Ability::Damage lethal;
  lethal.DamageValue = 1000.0f;
  ASSERT_TRUE(near.health->Damage(lethal));
  ASSERT_FALSE(near.health->IsAlive());
  // Checked without a step in between: the dead fighter must leave the list during the blow
  // itself.
  EXPECT_EQ(self.autoRotate->_targets.size(), 1u);
  Frames(self, Vec3(0.0f), 90);
  EXPECT_NEAR(std::abs(Heading(self)), 180.0f, 0.1f) << "it turns to the living one behind it";
  // The body is still active, so it left the target list because it died and not because it was
  // removed.
  EXPECT_TRUE(near.root->ActiveInHierarchy());
}

TEST_F(RotationTest, AFighterLeavingTheArenaIsNoLongerATarget) {
  FighterParts self = Turner({0.0f, 0.0f, 0.0f}, "Self");
  FighterParts other = Turner({1.0f, 0.0f, 0.0f}, "Other");
  world.Step();
  ASSERT_EQ(self.autoRotate->_targets.size(), 1u);
  engine::Destroy(other.root);
  world.Step();
  EXPECT_TRUE(self.autoRotate->_targets.empty());
  // Facing may not have finished turning yet. With no target left, the heading must simply stay
  // where it is.
  const float heading = Heading(self);
  Frames(self, Vec3(0.0f), 5);  // and nothing reads the destroyed fighter
  EXPECT_NEAR(Heading(self), heading, 0.01f);
}
