/*
 * Covers what a hit does to its victim apart from damage: the push, the pause before it, the stun
 * that holds abilities off and the flinch animation. Each test calls the hit ability directly with
 * a push, a pause and a stun time, then steps the world in 0.02 s frames and reads velocity,
 * animator values and ability states. The fighters have no gravity and no physics world, so a
 * velocity stays as it was set until the hit code changes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/character/HealthTestFighter.h"

using namespace health_tests;
using testing_support::TestWorld;

namespace {

// Compares each component within 0.0001, so rounding in the push does not fail a test.
bool SameVec(engine::Vec3 a, engine::Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct HitFixture : ::testing::Test {
  TestWorld world;

  float HitAnimSpeed(const Fighter& f) const { return f.animator->GetFloat("hitAnimSpeed"); }
};

// The frame count is the pause divided by 0.02 s and rounded up: 0.15 s is 7.5 frames, so the push
// comes on the 8th, and 0.04 s gives 2.
struct PauseCase {
  const char* name;
  float pause;
  int framesBeforePush;  // 0.02 s frames until the velocity is set
};

class HitPause : public HitFixture, public ::testing::WithParamInterface<PauseCase> {};

}  // namespace

TEST_P(HitPause, TheVictimFliesOffAfterThePauseWithThePushAndTheVerticalSpeedOfTheMomentOfTheHit) {
  const PauseCase& c = GetParam();
  Fighter victim = MakeFighter(world, "Victim");
  victim.body->SetVelocity({0.5f, 3.0f, 0.0f});
  victim.hit->GetHit({6.0f, 9.0f, -2.0f}, c.pause, 0.3f);
  // The push supplies x and z, but its y of 9 is ignored in favour of the 3 the body had when it
  // was hit.
  const engine::Vec3 expected{6.0f, 3.0f, -2.0f};
  // A zero or negative pause applies the push inside the call itself, so no frame is stepped and
  // nothing is left pending.
  if (c.framesBeforePush == 0) {
    EXPECT_TRUE(SameVec(victim.body->Velocity(), expected));
    EXPECT_FALSE(victim.hit->HasPendingPush());
    return;
  }
  // The fighter falls meanwhile: the push still carries the vertical speed it had when hit.
  victim.body->SetVelocity({0.0f, -1.0f, 0.0f});
  EXPECT_EQ(HitAnimSpeed(victim), 0.0f) << "the hit animation stands still";
  // Stops one frame short of the expected moment, so that a push coming too early is caught as
  // well as one coming too late.
  world.Step(c.framesBeforePush - 1);
  EXPECT_TRUE(SameVec(victim.body->Velocity(), {0.0f, -1.0f, 0.0f})) << "not before the pause ends";
  EXPECT_EQ(HitAnimSpeed(victim), 0.0f);
  world.Step();
  EXPECT_TRUE(SameVec(victim.body->Velocity(), expected));
  EXPECT_EQ(HitAnimSpeed(victim), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Pauses, HitPause,
                         ::testing::Values(PauseCase{"HitStopOf015", 0.15f, 8}, PauseCase{"HitStopOf004", 0.04f, 2},
                                           PauseCase{"NoPause", 0.0f, 0}, PauseCase{"NegativePause", -1.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitFixture, ASecondHitDuringThePauseCancelsTheFirstPushAndThrowsAfterItsOwnPause) {
  Fighter victim = MakeFighter(world, "Victim");
  const engine::Vec3 first{5.0f, 0.0f, 0.0f};
  const engine::Vec3 second{0.0f, 0.0f, -4.0f};
  victim.hit->GetHit(first, 0.15f, 0.3f);
  world.Step(5);  // 0.1 s
  victim.hit->GetHit(second, 0.15f, 0.3f);
  // The first push would have landed on the 8th frame after its hit, the third of this loop. The
  // second lands on the loop's 8th frame, and 15 frames leave room for both.
  for (int frame = 0; frame < 15; ++frame) {
    world.Step();
    ASSERT_FALSE(SameVec(victim.body->Velocity(), first)) << "the first push never happens (frame " << frame << ")";
  }
  EXPECT_TRUE(SameVec(victim.body->Velocity(), second));
  EXPECT_FALSE(victim.hit->HasPendingPush());
}

// The pending hit froze the animation at speed 0 and would have restored it when its push landed.
// As that push is cancelled, the instant hit has to restore the speed itself.
TEST_F(HitFixture, AnInstantHitThatCancelsAPendingPushLetsTheHitAnimationRunAgain) {
  Fighter victim = MakeFighter(world, "Victim");
  victim.hit->GetHit({5.0f, 0.0f, 0.0f}, 0.15f, 0.3f);
  world.Step(2);
  ASSERT_EQ(HitAnimSpeed(victim), 0.0f);
  victim.hit->GetHit({0.0f, 0.0f, 3.0f}, 0.0f, 0.3f);
  EXPECT_EQ(HitAnimSpeed(victim), 1.0f);
  EXPECT_TRUE(SameVec(victim.body->Velocity(), {0.0f, 0.0f, 3.0f}));
  // Ten frames reach past the 8th, where the cancelled push was due.
  world.Step(10);
  EXPECT_TRUE(SameVec(victim.body->Velocity(), {0.0f, 0.0f, 3.0f})) << "the cancelled push never lands";
}

// Stuns do not add up. The first ends at 0.3 s and the second, started at 0.2 s, at 0.5 s, yet the
// abilities come back at the first end while the ability still counts as stunned until the second.
TEST_F(HitFixture, ABotHitTwiceWhileStunnedIsFreedWhenTheFirstStunEnds) {
  Fighter bot = MakeFighter(world, "Bot", {.locomotion = true, .attack = true});
  // Reads the four abilities afresh on each call; true means held off.
  auto held = [&bot] {
    std::vector<bool> off;
    for (Torvane::UnitFramework::IAbilityBase* a :
         std::initializer_list<Torvane::UnitFramework::IAbilityBase*>{bot.movement, bot.rotation, bot.dash, bot.attack})
      off.push_back(!a->IsActive());
    return off;
  };
  const std::vector<bool> allHeld(4, true), allFree(4, false);

  bot.hit->GetHit({1.0f, 0.0f, 0.0f}, 0.0f, 0.3f);
  EXPECT_EQ(held(), allHeld);
  world.Step(10);  // 0.2 s
  bot.hit->GetHit({1.0f, 0.0f, 0.0f}, 0.0f, 0.3f);
  world.Step(4);  // 0.28 s after the first hit
  EXPECT_EQ(held(), allHeld);
  world.Step(2);  // 0.32 s: the first stun's end frees the bot
  EXPECT_EQ(held(), allFree);
  EXPECT_TRUE(bot.hit->IsStunned()) << "the second stun's end is still to come";
  world.Step(10);  // past the second stun's end, which changes nothing
  EXPECT_EQ(held(), allFree);
  EXPECT_FALSE(bot.hit->IsStunned());
}

// This bot has no movement, rotation, dash or attack, so the stun must cope with their absence.
TEST_F(HitFixture, ABotGetsNoHitAnimationAndAStunHoldsOnlyTheAbilitiesItHas) {
  Fighter bot = MakeFighter(world, "Bot");
  bot.hit->GetHit({1.0f, 0.0f, 0.0f}, 0.0f, 0.3f);
  EXPECT_FALSE(bot.animator->GetBool("hit"));
  EXPECT_TRUE(bot.input->IsActive()) << "input is not among the stunned abilities";
}

struct PlayerCase {
  const char* name;
  bool inAttack;
  bool expectHitAnimation;
};

class PlayerHit : public HitFixture, public ::testing::WithParamInterface<PlayerCase> {};

// A player takes the push at once but keeps its abilities. The flinch is skipped during an attack,
// so the strike animation is not cut short by it.
TEST_P(PlayerHit, ThePlayerIsPushedButNeverStunnedAndFlinchesOnlyWhenNotStriking) {
  const PlayerCase& c = GetParam();
  Fighter player = MakeFighter(world, "Player", {.locomotion = true, .attack = true, .player = true});
  // The attack flag is set by hand after the fighter is built, so no real strike has to be played.
  player.attack->SetInAttack(c.inAttack);
  player.hit->GetHit({0.0f, 0.0f, 7.0f}, 0.0f, 0.3f);
  EXPECT_TRUE(SameVec(player.body->Velocity(), {0.0f, 0.0f, 7.0f}));
  EXPECT_EQ(player.animator->GetBool("hit"), c.expectHitAnimation);
  EXPECT_FALSE(player.hit->IsStunned());
  EXPECT_TRUE(player.rotation->IsActive());
  EXPECT_TRUE(player.dash->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerHit,
                         ::testing::Values(PlayerCase{"Standing", false, true}, PlayerCase{"Striking", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
