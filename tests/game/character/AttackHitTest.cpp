/*
 * Feeds contacts to the attack ability by hand, without simulating physics, and checks their
 * effect on both fighters. The fixture opens an attacker's first step and listens to OnHit, then
 * Strike passes a collider to the detector of the current step. A contact that counts lowers the
 * victim's health, adds an entry to hits and, when the step has a pause, starts a hit-stop on the
 * attacker. A world step is 0.02 s, so frame counts here stand for times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/MathUtils.h"
#include "tests/game/character/AttackFixture.h"

using namespace attack_tests;
using testing_support::TestWorld;

namespace {

struct Hits : ::testing::Test {
  TestWorld world;
  std::vector<ka::Damage> hits;
  void OnHit(ka::AttackAbility*, ka::Damage d) { hits.push_back(d); }

  // Returns the attacker in the middle of its first strike, with the collider of step 0 open, so a
  // contact can count at once.
  std::unique_ptr<AttackFighter> Attacker(FighterRecipe recipe = {}) {
    auto a = MakeAttackFighter(world, "Attacker", recipe);
    a->attack->OnHit.Add<&Hits::OnHit>(this);
    a->attack->StartCombo();
    a->attack->StartAttack();
    return a;
  }
  // A contact of the attacker's live striker with `collider`, as the physics reports it.
  static void Strike(AttackFighter& attacker, engine::Collider& collider) {
    // Calls the detector directly, so the fighters' distance does not matter. The attacker must
    // carry Glove01, and the index must name one of its steps.
    attacker.Detector("Glove01", attacker.attack->ComboAttackNum())->OnTriggerEnter(collider);
  }
};

}  // namespace

TEST_F(Hits, AStrikeOnAFightersBodyDealsTheStepDamagePushesInTheAttackersFrameAndIsReported) {
  // With no pause the push is applied during the contact, so the velocity can be read without
  // stepping the world.
  auto attacker = Attacker({.pause = 0.0f});
  auto victim = MakeAttackFighter(world, "Victim");
  attacker->root->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
  attacker->root->GetTransform().SetRotation(engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
  victim->body->SetVelocity({0.0f, -2.0f, 0.0f});
  Strike(*attacker, *victim->capsule);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].DamageValue, 10.0f);
  EXPECT_EQ(hits[0].Source.Get(), attacker->unit);
  EXPECT_FALSE(hits[0].DamageInDeactivated);
  EXPECT_NEAR(hits[0].SourcePosition.x, 1.0f, 1e-5f);
  EXPECT_NEAR(hits[0].SourcePosition.z, 2.0f, 1e-5f);
  EXPECT_EQ(victim->health->Health(), 90.0f);
  // No pause: pushed at once along the attacker's forward (+x), keeping its own vertical speed.
  const engine::Vec3 v = victim->body->Velocity();
  // The step's push (0, 5, 6) turned by a yaw of 90° sends its 6 along +x. Its vertical 5 is not
  // applied here: the victim keeps its own -2.
  EXPECT_NEAR(v.x, 6.0f, 1e-4f);
  EXPECT_NEAR(v.y, -2.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);
  EXPECT_EQ(attacker->attack->RunningHitStops(), 0) << "no pause, no hit-stop";
  EXPECT_EQ(attacker->HitAnimSpeed(), 1.0f);
}

TEST_F(Hits, TheSameAttackerWithinTheSourceGuardCountsOnce) {
  auto attacker = Attacker();
  auto victim = MakeAttackFighter(world, "Victim");
  Strike(*attacker, *victim->capsule);
  world.Step(5);  // 0.1 s
  Strike(*attacker, *victim->capsule);
  EXPECT_EQ(hits.size(), 1u);
  // A second counted hit of the same step would have left 80.
  EXPECT_EQ(victim->health->Health(), 90.0f);
}

TEST_F(Hits, StrikesThatMustNotCountDealNothingAndRaiseNothing) {
  auto attacker = Attacker();
  auto victim = MakeAttackFighter(world, "Victim");
  // A collider on a child object of another fighter is not its body.
  engine::GameObject& arm = engine::GameObject::Create("Arm", victim->root);
  auto& armCollider = arm.AddComponent<engine::SphereCollider>();
  Strike(*attacker, armCollider);
  // Its own body.
  Strike(*attacker, *attacker->capsule);
  // A fighter without health.
  auto dummy = MakeAttackFighter(world, "Dummy", {.health = false});
  Strike(*attacker, *dummy->capsule);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(victim->health->Health(), 100.0f);
  // A rejected contact must not freeze the attacker's animation either.
  EXPECT_EQ(attacker->attack->RunningHitStops(), 0);
}

TEST_F(Hits, AFighterAlreadyAtZeroHealthIsNeitherReportedNorPushed) {
  auto attacker = Attacker();
  auto victim = MakeAttackFighter(world, "Victim");
  ka::Damage lethal;
  lethal.DamageValue = 1000.0f;
  // 1000 points against a start health of 100 bring the victim to zero, and the assertion makes
  // sure the damage was accepted.
  ASSERT_TRUE(victim->health->Damage(lethal));
  world.Step(20);  // past the guard of the sourceless kill
  // Clears whatever motion the victim has, so any velocity found later must come from the strike.
  victim->body->SetVelocity({0.0f, 0.0f, 0.0f});
  Strike(*attacker, *victim->capsule);
  // Ten frames are 0.2 s, longer than the 0.15 s pause, so a push delayed by the hit-stop would
  // have shown by now.
  world.Step(10);
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(victim->hit->HasPendingPush());
  EXPECT_EQ(victim->body->Velocity(), engine::Vec3(0.0f));
}

TEST_F(Hits, WhileHeldOffTheAttackerHitsNobody) {
  auto attacker = Attacker();
  auto victim = MakeAttackFighter(world, "Victim");
  attacker->attack->AddDeactivator(attacker->root);
  // Goes straight to the ability, past the detector, so it is the ability's own active check that
  // refuses the contact.
  attacker->attack->TriggerEnter(*victim->capsule);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(victim->health->Health(), 100.0f);
}

TEST_F(Hits, OverlappingHitStopsEachRestoreTheSpeedWhenTheyEndAndNoneCancelsAnother) {
  auto attacker = Attacker({.pause = 0.15f});
  // Two victims are needed, because a repeated hit on one victim this soon would be dropped by its
  // source guard.
  auto first = MakeAttackFighter(world, "First");
  auto second = MakeAttackFighter(world, "Second");
  Strike(*attacker, *first->capsule);
  EXPECT_EQ(attacker->HitAnimSpeed(), 0.0f);
  EXPECT_EQ(attacker->attack->RunningHitStops(), 1);
  world.Step(5);  // 0.10 s: the second hit lands during the first stop
  Strike(*attacker, *second->capsule);
  EXPECT_EQ(attacker->attack->RunningHitStops(), 2);
  EXPECT_EQ(attacker->HitAnimSpeed(), 0.0f);
  world.Step(3);  // 0.16 s: the first stop ends and sets 1 although the second still runs
  EXPECT_EQ(attacker->attack->RunningHitStops(), 1);
  EXPECT_EQ(attacker->HitAnimSpeed(), 1.0f);
  // The speed is already 1, so it is set to 0 by hand to make the second stop's own restore
  // visible.
  attacker->animatorAbility->SetHitAnimationSpeed(0.0f);
  world.Step(5);  // 0.26 s: the second ends too
  EXPECT_EQ(attacker->attack->RunningHitStops(), 0);
  EXPECT_EQ(attacker->HitAnimSpeed(), 1.0f);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(Hits, SwitchingTheAttackerOffEndsItsHitStopsWithoutRestoringTheSpeed) {
  auto attacker = Attacker({.pause = 0.15f});
  auto victim = MakeAttackFighter(world, "Victim");
  Strike(*attacker, *victim->capsule);
  attacker->root->SetActive(false);
  EXPECT_EQ(attacker->attack->RunningHitStops(), 0);
  // Written after the switch-off: a stop that had survived would set the speed back to 1 within
  // the ten frames.
  attacker->animatorAbility->SetHitAnimationSpeed(0.0f);
  world.Step(10);
  EXPECT_EQ(attacker->HitAnimSpeed(), 0.0f);
}
