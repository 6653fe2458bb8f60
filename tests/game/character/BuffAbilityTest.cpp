/*
 * Checks the life of timed buffs on a fighter: granting, extending, expiring, being consumed and
 * being cleared when the ability is switched off. BuffFixture records the add and remove events as
 * text in one list, so a test can compare their order as well as their number. Time moves only
 * when a test steps the world, and effects are read through the buff list and, for the freeze,
 * through the fighter's input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/character/HealthTestFighter.h"

using namespace health_tests;
using testing_support::TestWorld;

namespace {

struct BuffFixture : ::testing::Test {
  // Declared before the world and the fighter, so it is destroyed after them, and a handler that
  // runs while they are torn down still has a list to write to.
  std::vector<std::string> heard;
  TestWorld world;
  Fighter f;

  void SetUp() override {
    f = MakeFighter(world, "Fighter");
    f.buffs->OnAddBuff.Add(engine::Delegate<void(ka::TypeBuff)>::FromLambda(
        this, "add", [this](ka::TypeBuff t) { heard.push_back("add " + std::string(ka::TypeBuffName(t))); }));
    f.buffs->OnRemoveBuff.Add(engine::Delegate<void(ka::TypeBuff)>::FromLambda(
        this, "remove", [this](ka::TypeBuff t) { heard.push_back("remove " + std::string(ka::TypeBuffName(t))); }));
  }

  // Gives the total duration granted to a running buff, not the time it has left, or -1 when that
  // kind isn't running.
  float TimeActive(ka::TypeBuff type) const {
    for (const ka::Buff& b : f.buffs->ActiveBuffs())
      if (b.Type == type) return b.TimeActive;
    return -1.0f;
  }
};

// A shield granted, a second grant after `elapsedBeforeSecond` seconds, and when it ends.
struct ExtensionCase {
  const char* name;
  float first;
  float elapsedBeforeSecond;
  float second;
  float expectedTimeActive;
  float expectedRemaining;  // seconds after the second grant
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BuffExtension : public BuffFixture, public ::testing::WithParamInterface<ExtensionCase> {};

}  // namespace

TEST_P(BuffExtension, GrantingARunningKindAddsTheNewDurationWhileItsRunningTimeGoesOn) {
  const ExtensionCase& c = GetParam();
  f.buffs->AddBuff({ka::TypeBuff::Shield, c.first});
  world.StepSeconds(c.elapsedBeforeSecond);
  f.buffs->AddBuff({ka::TypeBuff::Shield, c.second});
  ASSERT_EQ(f.buffs->ActiveBuffs().size(), 1u);
  EXPECT_FLOAT_EQ(TimeActive(ka::TypeBuff::Shield), c.expectedTimeActive);
  EXPECT_EQ(heard, (std::vector<std::string>{"add Shield"})) << "extending raises nothing";

  // The end is bracketed by 0.1 s on both sides. For the first case, 10 s in total less the 2 s
  // already run leaves 8 s, so the shield must be there at 7.9 s and gone at 8.1 s.
  world.StepSeconds(c.expectedRemaining - 0.1f);
  EXPECT_TRUE(f.buffs->HasBuff(ka::TypeBuff::Shield));
  world.StepSeconds(0.2f);
  EXPECT_FALSE(f.buffs->HasBuff(ka::TypeBuff::Shield));
  EXPECT_EQ(heard, (std::vector<std::string>{"add Shield", "remove Shield"}));
}

// The expected total is the sum of both grants, and the time left is that sum less the time
// already run: 3 + 1 = 4, and 4 - 0.5 = 3.5.
INSTANTIATE_TEST_SUITE_P(Cases, BuffExtension,
                         ::testing::Values(ExtensionCase{"FiveAfterTwoOfFive", 5.0f, 2.0f, 5.0f, 10.0f, 8.0f},
                                           ExtensionCase{"OneAfterHalfOfThree", 3.0f, 0.5f, 1.0f, 4.0f, 3.5f},
                                           ExtensionCase{"ThreeRightAway", 2.0f, 0.0f, 3.0f, 5.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffFixture, AConsumedShieldLeavesNoTimeBehindSoANewOneLastsItsFullDuration) {
  f.buffs->AddBuff({ka::TypeBuff::Shield, 10.0f});
  world.StepSeconds(4.0f);
  EXPECT_NEAR(f.buffs->RunningTime(ka::TypeBuff::Shield), 4.0f, 0.03f);
  EXPECT_TRUE(f.buffs->TryRemoveBuff(ka::TypeBuff::Shield));
  EXPECT_FALSE(f.buffs->TryRemoveBuff(ka::TypeBuff::Shield)) << "nothing left to remove";
  world.StepSeconds(1.0f);
  f.buffs->AddBuff({ka::TypeBuff::Shield, 10.0f});
  // Had the 4 s from the consumed shield been carried over, the new one would end after 6 s and
  // fail the check at 9.9 s.
  world.StepSeconds(9.9f);
  EXPECT_TRUE(f.buffs->HasBuff(ka::TypeBuff::Shield));
  world.StepSeconds(0.2f);
  EXPECT_FALSE(f.buffs->HasBuff(ka::TypeBuff::Shield));
}

TEST_F(BuffFixture, AGrantedBuffIsACopySoTheItemsOwnRecordKeepsItsDuration) {
  const ka::Buff itemBuff{ka::TypeBuff::Shield, 5.0f};
  f.buffs->AddBuff(itemBuff);
  f.buffs->AddBuff(itemBuff);
  // Two grants of 5 s make 10 s in the ability's own record. If it had kept a reference to the
  // item's buff, the extension would show up here.
  EXPECT_FLOAT_EQ(itemBuff.TimeActive, 5.0f);
  EXPECT_FLOAT_EQ(TimeActive(ka::TypeBuff::Shield), 10.0f);
}

TEST_F(BuffFixture, AFreezeStopsAllInputForItsDurationAndInputReturnsWhenItExpires) {
  int presses = 0;
  f.input->OnAttackPress.Add(engine::Delegate<void()>::FromLambda(this, "press", [&presses] { ++presses; }));
  f.buffs->AddBuff({ka::TypeBuff::Froze, 1.0f});
  EXPECT_FALSE(f.input->IsActive());
  world.StepSeconds(0.9f);
  f.input->AttackPress();
  EXPECT_EQ(presses, 0) << "a press while frozen is lost";
  // Brings the total to 1.1 s, just past the 1 s freeze. The earlier press must not be delivered
  // late, so the count after the next press is 1, not 2.
  world.StepSeconds(0.2f);
  EXPECT_TRUE(f.input->IsActive());
  f.input->AttackPress();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"add Froze", "remove Froze"}));
}

TEST_F(BuffFixture, EveryRunningBuffReportsItsDurationEachFrameAndUpdatesStopWhenNoneIsLeft) {
  std::vector<std::string> ticks;
  f.buffs->OnTimeBuffUpdate.Add(engine::Delegate<void(ka::TypeBuff, float)>::FromLambda(
      this, "tick", [&ticks](ka::TypeBuff t, float d) {
        // Rounding to whole hundredths gives stable text despite float error: 0.05 becomes "5".
        // The value reported is the full duration, so it stays the same from frame to frame.
        ticks.push_back(std::string(ka::TypeBuffName(t)) + " " + std::to_string(std::lround(d * 100)));
      }));
  // With frames of 0.02 s, the shield's 0.05 s is used up at 0.06 s, on frame three, and the
  // freeze's 0.03 s at 0.04 s, on frame two.
  f.buffs->AddBuff({ka::TypeBuff::Shield, 0.05f});
  f.buffs->AddBuff({ka::TypeBuff::Froze, 0.03f});
  world.Step(3);
  // Last granted first; the freeze ends on its second frame, the shield on its third.
  EXPECT_EQ(ticks, (std::vector<std::string>{"Froze 3", "Shield 5", "Froze 3", "Shield 5", "Shield 5"}));
  world.Step(2);
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_TRUE(f.input->IsActive());
}

TEST_F(BuffFixture, AKindWithoutActionsIsLoggedAtStartAndEndButStillTimed) {
  // A value with no actions behind it. The missing action is logged once when the buff starts and
  // again when it ends, hence the counts 1 and 2.
  const auto unknown = static_cast<ka::TypeBuff>(7);
  f.buffs->AddBuff({unknown, 0.1f});
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "Special Action isn't find for 7"), 1u);
  EXPECT_TRUE(f.buffs->HasBuff(unknown));
  world.StepSeconds(0.2f);
  EXPECT_FALSE(f.buffs->HasBuff(unknown));
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "Special Action isn't find for 7"), 2u);
}

TEST_F(BuffFixture, SwitchingTheBuffsOffClearsThemAndNeverLeavesTheInputFrozen) {
  f.buffs->AddBuff({ka::TypeBuff::Froze, 10.0f});
  f.buffs->AddBuff({ka::TypeBuff::Shield, 10.0f});
  engine::GameObject& holder = world.Spawn("Holder");
  f.buffs->AddDeactivator(&holder);
  EXPECT_TRUE(f.buffs->ActiveBuffs().empty());
  // Clearing the list has to undo the freeze as well, since a buff that is no longer listed can't
  // expire and give the input back.
  EXPECT_TRUE(f.input->IsActive());
  f.buffs->RemoveDeactivator(&holder);
  // Switching the ability on again must not bring the cleared buffs back.
  world.Step(2);
  EXPECT_TRUE(f.buffs->ActiveBuffs().empty());
  EXPECT_TRUE(f.input->IsActive());
}
