/*
 * Pins down what a fighter's health does with incoming damage: which hits it refuses, how shields
 * and held-off states change the outcome, and which events follow in which order. The fixture
 * subscribes to the victim's three health events and writes each as a short string into one list,
 * so a test can compare both content and order. Time matters because a source is blocked for a
 * while after it hits, so tests either step the world between hits or strike from another source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/character/HealthTestFighter.h"

using namespace health_tests;
using testing_support::TestWorld;

namespace {

// The event list is declared before the world, so it is destroyed after it and the lambdas that
// write to it cannot outlive it.
struct HealthFixture : ::testing::Test {
  std::vector<std::string> heard;
  TestWorld world;
  Fighter victim;
  Fighter attacker;
  Fighter other;

  void SetUp() override {
    // The victim alone gets movement, rotation and dash, which the death test needs to see
    // switched off. Attackers serve just as damage sources.
    victim = MakeFighter(world, "Victim", {.locomotion = true});
    attacker = MakeFighter(world, "Attacker");
    other = MakeFighter(world, "Other");
    victim.health->Killed.Add(engine::Delegate<void(ka::HealthAbility*, ka::Damage)>::FromLambda(
        this, "killed", [this](ka::HealthAbility*, ka::Damage) { heard.push_back("Killed"); }));
    victim.health->Damaged.Add(engine::Delegate<void(ka::HealthAbility*, ka::Damage)>::FromLambda(
        this, "damaged", [this](ka::HealthAbility*, ka::Damage d) {
          heard.push_back("Damaged " + std::to_string(static_cast<int>(d.DamageValue)));
        }));
    victim.health->Changed.Add(engine::Delegate<void(ka::HealthAbility*)>::FromLambda(
        this, "changed", [this](ka::HealthAbility* h) {
          heard.push_back("Changed " + std::to_string(static_cast<int>(h->Health())));
        }));
  }
};

enum class FirstDamage { Accepted, AbsorbedByShield, Negative };

// The health expected after the first damage starts from 100: an accepted 10 leaves 90, while an
// absorbed or negative one leaves 100.
struct GuardCase {
  const char* name;
  FirstDamage first;
  float healthAfterFirst;
};

class SourceGuard : public HealthFixture, public ::testing::WithParamInterface<GuardCase> {};

}  // namespace

// Shows that the block starts with the attempt and not with lost health: a shielded or negative
// first damage blocks its source just as an accepted one does.
TEST_P(SourceGuard, TheSameSourceIsRefusedForThreeTenthsOfASecondWhateverBecameOfItsFirstDamage) {
  const GuardCase& c = GetParam();
  if (c.first == FirstDamage::AbsorbedByShield) victim.buffs->AddBuff({ka::TypeBuff::Shield, 10.0f});
  const float firstValue = c.first == FirstDamage::Negative ? -5.0f : 10.0f;
  victim.health->Damage(HitFrom(attacker.unit, firstValue));
  EXPECT_FLOAT_EQ(victim.health->Health(), c.healthAfterFirst);

  world.StepSeconds(0.1f);
  // At 0.1 s the attacker is still inside the 0.3 s block, but the block is kept per source, so
  // the other fighter's 3 points land.
  EXPECT_TRUE(victim.health->IsSourceIgnored(attacker.unit));
  EXPECT_FALSE(victim.health->Damage(HitFrom(attacker.unit, 7.0f))) << "still blocked";
  EXPECT_FLOAT_EQ(victim.health->Health(), c.healthAfterFirst);
  EXPECT_TRUE(victim.health->Damage(HitFrom(other.unit, 3.0f))) << "another source is not blocked";

  world.StepSeconds(0.24f);  // 0.34 s after the first damage
  EXPECT_FALSE(victim.health->IsSourceIgnored(attacker.unit));
  EXPECT_TRUE(victim.health->Damage(HitFrom(attacker.unit, 7.0f)));
  // For the accepted case this is 90 - 3 - 7 = 80. The refused 7 points in the middle must not
  // show up in the sum.
  EXPECT_FLOAT_EQ(victim.health->Health(), c.healthAfterFirst - 3.0f - 7.0f);
}

INSTANTIATE_TEST_SUITE_P(FirstDamageKinds, SourceGuard,
                         ::testing::Values(GuardCase{"Accepted", FirstDamage::Accepted, 90.0f},
                                           GuardCase{"AbsorbedByShield", FirstDamage::AbsorbedByShield, 100.0f},
                                           GuardCase{"Negative", FirstDamage::Negative, 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null source is treated as a source of its own, so two sourceless hits 0.1 s apart block each
// other while a fighter's hit goes through: 100 - 5 - 5 = 90.
TEST_F(HealthFixture, HarmFromTheArenaSharesOneBlockWhateverItsOrigin) {
  EXPECT_TRUE(victim.health->Damage(HitFrom(nullptr, 5.0f)));
  world.StepSeconds(0.1f);
  EXPECT_FALSE(victim.health->Damage(HitFrom(nullptr, 5.0f))) << "a second sourceless harm is blocked";
  EXPECT_TRUE(victim.health->Damage(HitFrom(attacker.unit, 5.0f)));
  EXPECT_FLOAT_EQ(victim.health->Health(), 90.0f);
}

TEST_F(HealthFixture, NegativeDamageIsLoggedAndRefusedWithoutEvents) {
  EXPECT_FALSE(victim.health->Damage(HitFrom(attacker.unit, -1.0f)));
  EXPECT_TRUE(world.Logs().Contains("Damage cannot be negative"));
  EXPECT_TRUE(heard.empty());
}

// The shield is used up by the hit whatever its size and long before its 10 s run out, and its
// removal is announced once. The absorbed call returns false, like a refused one.
TEST_F(HealthFixture, AShieldAbsorbsExactlyOneHitAndIsThenGone) {
  std::vector<ka::TypeBuff> removed;
  victim.buffs->OnRemoveBuff.Add(engine::Delegate<void(ka::TypeBuff)>::FromLambda(
      this, "removed", [&removed](ka::TypeBuff t) { removed.push_back(t); }));
  victim.buffs->AddBuff({ka::TypeBuff::Shield, 10.0f});

  EXPECT_FALSE(victim.health->Damage(HitFrom(attacker.unit, 20.0f)));
  EXPECT_FLOAT_EQ(victim.health->Health(), 100.0f);
  EXPECT_TRUE(heard.empty()) << "an absorbed hit raises nothing";
  EXPECT_FALSE(victim.buffs->HasBuff(ka::TypeBuff::Shield));
  EXPECT_EQ(removed, (std::vector<ka::TypeBuff>{ka::TypeBuff::Shield}));

  world.StepSeconds(0.1f);
  // The second hit comes from another fighter because the attacker is still blocked after 0.1 s,
  // which would hide whether the shield is gone.
  EXPECT_TRUE(victim.health->Damage(HitFrom(other.unit, 20.0f)));
  EXPECT_FLOAT_EQ(victim.health->Health(), 80.0f);
}

TEST_F(HealthFixture, AHitThatDoesNotKillRaisesDamagedThenChanged) {
  EXPECT_TRUE(victim.health->Damage(HitFrom(attacker.unit, 25.0f)));
  EXPECT_EQ(heard, (std::vector<std::string>{"Damaged 25", "Changed 75"}));
  EXPECT_TRUE(victim.health->IsAlive());
  EXPECT_FLOAT_EQ(victim.health->NormalizedHealth(), 0.75f);
}

TEST_F(HealthFixture, AKillingHitRaisesKilledThenDamagedThenChangedAndHealthStopsAtZero) {
  // The first blow brings health to 10 and comes from a different source, so the killing hit that
  // follows at once is not blocked.
  victim.health->Damage(HitFrom(other.unit, 90.0f));
  heard.clear();
  EXPECT_TRUE(victim.health->Damage(HitFrom(attacker.unit, 25.0f)));
  // Damaged reports the full 25 although just 10 points were left, while Changed reports the
  // health after it was stopped at 0.
  EXPECT_EQ(heard, (std::vector<std::string>{"Killed", "Damaged 25", "Changed 0"}));
  EXPECT_FLOAT_EQ(victim.health->Health(), 0.0f);
  EXPECT_FALSE(victim.health->IsAlive());
}

TEST_F(HealthFixture, DeathHoldsMovementTurningAndDashingOffAndRefusesEveryLaterDamage) {
  victim.health->Damage(HitFrom(attacker.unit, 500.0f));
  EXPECT_FALSE(victim.movement->IsActive());
  EXPECT_FALSE(victim.rotation->IsActive());
  EXPECT_FALSE(victim.dash->IsActive());
  heard.clear();
  // Waiting past the 0.3 s block, and using other sources, makes sure the refusals below come from
  // death and not from the source block.
  world.StepSeconds(0.5f);
  EXPECT_FALSE(victim.health->Damage(HitFrom(other.unit, 1.0f)));
  EXPECT_FALSE(victim.health->Damage(HitFrom(nullptr, 100000.0f, true)));
  EXPECT_TRUE(heard.empty()) << "Killed is raised once";
}

// A deactivator makes health refuse ordinary damage, but damage flagged for deactivated victims
// still goes through and can kill.
TEST_F(HealthFixture, AHeldOffHealthTakesOnlyDamageMeantForHeldOffVictims) {
  engine::GameObject& holder = world.Spawn("Dash");
  victim.health->AddDeactivator(&holder);
  EXPECT_FALSE(victim.health->Damage(HitFrom(attacker.unit, 10.0f)));
  EXPECT_FALSE(victim.health->IsSourceIgnored(attacker.unit)) << "refused before the source is recorded";
  EXPECT_TRUE(victim.health->Damage(HitFrom(nullptr, 100000.0f, true)));
  EXPECT_FALSE(victim.health->IsAlive());
}

// Health is 60 of 100 before the change, a fraction of 0.6, so a new full value of 200 gives 120
// and not 60 or 160.
TEST_F(HealthFixture, ChangingFullHealthKeepsTheHealthFraction) {
  victim.health->Damage(HitFrom(attacker.unit, 40.0f));
  victim.health->SetStartHealth(200.0f);
  EXPECT_FLOAT_EQ(victim.health->StartHealth(), 200.0f);
  EXPECT_FLOAT_EQ(victim.health->Health(), 120.0f);
  EXPECT_FLOAT_EQ(victim.health->NormalizedHealth(), 0.6f);
}
