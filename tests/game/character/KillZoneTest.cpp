// The kill zone below the arena kills every fighter whose body enters it, also one
// that took sourceless damage just before (health blocks sourceless damage for 0.3 s).
#include "game/character/DropCharacterTrigger.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

using Kelvash::Character::DropCharacterTrigger;

// Puts a trigger box 10 high with its centre at y = -10, so it spans y from -15 to -5. Fighters
// are built at y = 5, well clear of it, and each test decides when to move one in.
class KillZone : public RagdollDashTest {
 protected:
  KillZone() {
    GameObject& g = world.Spawn("KillZone");
    g.SetLayer(LayerMask::NameToLayer("KillZone"));
    g.GetTransform().SetPosition(Vec3(0.0f, -10.0f, 0.0f));
    auto& box = g.AddComponent<BoxCollider>();
    box.SetSize(Vec3(40.0f, 10.0f, 40.0f));
    box.SetIsTrigger(true);
    zone = &g.AddComponent<DropCharacterTrigger>();
  }
  Parts Outside(Options o = {}) { return Fighter(Vec3(0.0f, 5.0f, 0.0f), o); }
  // The root is set down in the middle of the box at once; the zone notices it only when the world
  // is stepped.
  void MoveIn(Parts& f) { f.root->GetTransform().SetPosition(Vec3(0.0f, -10.0f, 0.0f)); }

  DropCharacterTrigger* zone = nullptr;
};

TEST_F(KillZone, AFighterEnteringTheZoneDiesWithoutAnAttacker) {
  Parts f = Outside();
  ka::Damage last;
  f.health->Killed.Add(engine::Delegate<void(ka::HealthAbility*, ka::Damage)>::FromLambda(
      this, "kill", [&](ka::HealthAbility*, ka::Damage d) { last = d; }));
  MoveIn(f);
  world.Step(2);
  EXPECT_FALSE(f.health->IsAlive());
  EXPECT_EQ(last.Source.Id(), 0);
  // The flag matters because a fighter's health can be inactive on entry, as it is during a dash.
  EXPECT_TRUE(last.DamageInDeactivated);
  ExpectNear(last.SourcePosition, Vec3(0.0f));
}

TEST_F(KillZone, SourcelessDamageJustBeforeEnteringDoesNotLetAFighterSurviveBelowTheArena) {
  // Frames between a hazard's graze and the entry, all inside the 0.3 s block.
  for (int lead : {0, 1, 5, 10, 14}) {
    // At 0.02 s a frame, the longest lead of 14 is 0.28 s, so the entry still comes before the
    // block ends. With lead 0, the 1 + 16 frames after the hit make 0.34 s, just past it.
    SCOPED_TRACE(lead);
    Parts f = Outside();
    ASSERT_TRUE(f.health->Damage(HitFrom(nullptr, 5.0f)));
    world.Step(lead);
    MoveIn(f);
    world.Step(1);
    EXPECT_TRUE(f.health->IsAlive()) << "the entry's own damage fell in the block";
    EXPECT_EQ(zone->InsideCount(), 2u) << "capsule and sphere are both inside";
    world.Step(16);  // 0.32 s: the block has ended whatever the lead
    EXPECT_FALSE(f.health->IsAlive());
    // The count is of colliders, not fighters, and both must be let go once their fighter is dead.
    EXPECT_EQ(zone->InsideCount(), 0u);
    Destroy(f.root);
    world.Step();
  }
}

TEST_F(KillZone, ADashingFighterStillDies) {
  Options o;
  o.locomotion = true;
  Parts f = Outside(o);
  f.dash->Dash();
  // Confirms the precondition: the dash has switched health off, so ordinary damage would not be a
  // fair test.
  ASSERT_FALSE(f.health->IsActive());
  MoveIn(f);
  world.Step(2);
  EXPECT_FALSE(f.health->IsAlive());
}

TEST_F(KillZone, AFighterThatLeavesBeforeTheBlockEndsIsNoLongerHurt) {
  Parts f = Outside();
  ASSERT_TRUE(f.health->Damage(HitFrom(nullptr, 5.0f)));
  MoveIn(f);
  world.Step(2);
  f.root->GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
  // These 20 frames are 0.4 s, longer than the block, so a zone that still remembered the fighter
  // would kill it here. Only the graze's 5 points may be missing.
  world.Step(20);
  EXPECT_TRUE(f.health->IsAlive());
  EXPECT_FLOAT_EQ(f.health->Health(), 95.0f);
  EXPECT_EQ(zone->InsideCount(), 0u);
}

TEST_F(KillZone, BodiesWithoutAFighterOrWithoutHealthAreIgnored) {
  Options noHealth;
  noHealth.health = false;
  Parts f = Outside(noHealth);
  GameObject& crate = world.Spawn("Crate");
  crate.GetTransform().SetPosition(Vec3(3.0f, -10.0f, 0.0f));
  crate.AddComponent<BoxCollider>();
  // The crate starts inside the zone, and without gravity it stays there for all the steps.
  crate.AddComponent<Rigidbody>().SetUseGravity(false);
  MoveIn(f);
  world.Step(3);
  EXPECT_EQ(zone->InsideCount(), 0u);
  EXPECT_EQ(world.Logs().Count(LogLevel::Error), 0u);
  EXPECT_EQ(world.Logs().Count(LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace ragdoll_tests
