// The dash: cooldown from the press, no steering and no harm during the burst
// (the kill zone excepted), the "DashUnit" layer.
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

// Adds a fighter with locomotion to the shared fixture, because the burst is checked against the
// movement and rotation abilities too.
class Dash : public RagdollDashTest {
 protected:
  Parts Dasher(Vec3 at = Vec3(0.0f), std::string name = "Dasher") {
    Options o;
    o.locomotion = true;
    return Fighter(at, o, std::move(name));
  }
};

TEST_F(Dash, ASecondPressIsIgnoredHalfASecondAfterTheFirstAndAcceptedAfterOne) {
  struct Case {
    int framesLater;
    bool accepted;
  };
  // A frame lasts 0.02 s, so 50 frames are exactly the 1 s cooldown: 49 frames, 0.98 s, are
  // refused and 50 are accepted. The shortest wait, 15 frames, is 0.3 s.
  for (Case c : {Case{15, false}, Case{25, false}, Case{49, false}, Case{50, true}, Case{75, true}}) {
    SCOPED_TRACE(c.framesLater);
    Parts f = Dasher();
    f.input->Dash();
    ASSERT_TRUE(f.dash->IsDashing());
    world.Step(c.framesLater);
    // The first burst must be over, or IsDashing after the second press could still be reporting
    // the first dash.
    ASSERT_FALSE(f.dash->IsDashing());
    f.input->Dash();
    EXPECT_EQ(f.dash->IsDashing(), c.accepted);
    // Each case gets a new fighter, so no cooldown carries over, and the old one is gone before
    // the next is made on the same spot.
    Destroy(f.root);
    world.Step();
  }
}

TEST_F(Dash, TheBurstSendsTheFighterForwardOnTheDashLayerWithoutSteeringThenGivesEverythingBack) {
  Parts f = Dasher();
  const int fighterLayer = f.root->Layer();
  // A yaw of 90 degrees turns the forward axis from +z to +x, so the burst speed of 8 must appear
  // in x alone.
  f.root->GetTransform().SetRotation(Rotation::Euler(0.0f, 90.0f, 0.0f));  // facing +x
  f.input->Dash();
  ExpectNear(f.rigidbody->Velocity(), Vec3(8.0f, 0.0f, 0.0f));
  EXPECT_EQ(f.root->Layer(), LayerMask::NameToLayer("DashUnit"));
  EXPECT_FALSE(f.movement->IsActive());
  EXPECT_FALSE(f.rotation->IsActive());
  EXPECT_FALSE(f.health->IsActive());
  EXPECT_FLOAT_EQ(f.animator->GetFloat("hitAnimSpeed"), -1.0f);
  EXPECT_TRUE(f.animator->GetBool("hit"));

  world.Step(15);  // 0.3 s
  EXPECT_EQ(f.root->Layer(), fighterLayer);
  EXPECT_TRUE(f.movement->IsActive());
  EXPECT_TRUE(f.rotation->IsActive());
  EXPECT_TRUE(f.health->IsActive());
  EXPECT_FLOAT_EQ(f.animator->GetFloat("hitAnimSpeed"), -1.0f) << "the dash clip plays out for 0.5 s";
  // That makes 41 frames, 0.82 s since the press, and the animation speed is back to 1 by then.
  world.Step(26);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("hitAnimSpeed"), 1.0f);
}

TEST_F(Dash, DuringTheBurstAFightersHitIsRefusedButTheKillZonesDamageIsNot) {
  Parts f = Dasher();
  Parts attacker = Dasher(Vec3(2.0f, 0.0f, 0.0f), "Attacker");
  f.input->Dash();
  EXPECT_FALSE(f.health->Damage(HitFrom(attacker.unit, 20.0f)));
  EXPECT_FLOAT_EQ(f.health->Health(), 100.0f);
  // This hit has no attacker and its last argument is true, which gets it through during the
  // burst. Health falls from 100 to 70, so nothing of the refused 20 was taken.
  EXPECT_TRUE(f.health->Damage(HitFrom(nullptr, 30.0f, Vec3(0.0f), true)));
  EXPECT_FLOAT_EQ(f.health->Health(), 70.0f);
  world.Step(16);
  EXPECT_TRUE(f.health->Damage(HitFrom(attacker.unit, 20.0f))) << "hurt again after the burst";
}

TEST_F(Dash, TheDashLayerPassesThroughFightersButNotTheFloor) {
  const int dash = LayerMask::NameToLayer("DashUnit");
  // Stops the test before a negative layer index is handed to the collision checks.
  ASSERT_GE(dash, 0);
  EXPECT_FALSE(physics->LayersCollide(dash, LayerMask::NameToLayer("Fighter")));
  EXPECT_FALSE(physics->LayersCollide(dash, dash));
  EXPECT_TRUE(physics->LayersCollide(dash, LayerMask::NameToLayer("Tile")));
  EXPECT_TRUE(physics->LayersCollide(dash, LayerMask::NameToLayer("KillZone")));
  EXPECT_TRUE(physics->LayersCollide(dash, LayerMask::NameToLayer("Item")));
}

TEST_F(Dash, WhileTheAbilityIsHeldOffTheButtonDoesNothing) {
  Parts f = Dasher();
  GameObject& attack = world.Spawn("AttackStep");
  f.dash->AddDeactivator(&attack);
  f.input->Dash();
  EXPECT_FALSE(f.dash->IsDashing());
  EXPECT_EQ(f.root->Layer(), LayerMask::NameToLayer("Fighter"));
  f.dash->RemoveDeactivator(&attack);
  // No time passes between the two presses, so this one would be refused if the first had started
  // the cooldown.
  f.input->Dash();
  EXPECT_TRUE(f.dash->IsDashing()) << "a lost press does not start the cooldown";
}

}  // namespace
}  // namespace ragdoll_tests
