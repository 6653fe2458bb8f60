/*
 * Drives a fighter's animator through its animator ability and checks the parameters and states
 * that result. The first two groups run on a controller built in code whose single state is Idle,
 * so there only parameter writes show. The glove suite loads a controller for each glove and lets
 * its clip events run the attack ability: a press goes from the input to the ability, sets Attack,
 * enters a strike state, and comes back as StartAttack and EndAttack. Those tests advance the
 * world frame by frame and poll, because they do not fix the frame on which an event falls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "tests/game/character/AttackFixture.h"

using namespace attack_tests;
using testing_support::TestWorld;

namespace {

struct SmoothingCase {
  const char* name;
  float start;     // "speed" before the calls
  float target;    // what each call asks for
  // The value of "speed" after each successive call; its length also decides how many calls are
  // made.
  std::vector<float> expected;
};

class WalkSmoothing : public ::testing::TestWithParam<SmoothingCase> {};

}  // namespace

TEST_P(WalkSmoothing, TheWalkBlendClosesFortyPercentOfTheRemainingDifferencePerCall) {
  const SmoothingCase& c = GetParam();
  TestWorld world;
  auto f = MakeAttackFighter(world, "Walker");
  // Settle at the start value: enough calls to close the gap to float precision.
  for (int i = 0; i < 60; ++i) f->animatorAbility->SetMoveAnimation(c.start);
  for (size_t i = 0; i < c.expected.size(); ++i) {
    // Each call adds 0.4 of the gap that is left. From 0 towards 1 this gives 0.4, then 0.4 + 0.4
    // × 0.6 = 0.64, then 0.64 + 0.4 × 0.36 = 0.784.
    f->animatorAbility->SetMoveAnimation(c.target);
    EXPECT_NEAR(f->animator->GetFloat("speed"), c.expected[i], 1e-5f) << "call " << i + 1;
    // The ability's own reading has to match what it wrote to the animator after every call, not
    // just at the end.
    EXPECT_NEAR(f->animatorAbility->MoveSpeed(), c.expected[i], 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkSmoothing,
                         ::testing::Values(SmoothingCase{"FromRestToFull", 0.0f, 1.0f, {0.4f, 0.64f, 0.784f, 0.8704f}},
                                           SmoothingCase{"FromFullToRest", 1.0f, 0.0f, {0.6f, 0.36f, 0.216f}},
                                           SmoothingCase{"AlreadyThere", 1.0f, 1.0f, {1.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorParameters, EachOperationWritesItsOwnParameter) {
  TestWorld world;
  auto f = MakeAttackFighter(world, "Fighter");
  f->animatorAbility->SetHitAnimation();
  EXPECT_TRUE(f->animator->GetBool("hit"));
  // Cleared by hand because no state in this controller resets it; otherwise the next check would
  // pass on the value left by the hit.
  f->animator->SetBool("hit", false);
  f->animatorAbility->SetDeshAnimation();
  EXPECT_TRUE(f->animator->GetBool("hit")) << "the dash plays through the hit parameter";
  // A negative speed must arrive unchanged, neither clamped to zero nor made positive.
  f->animatorAbility->SetHitAnimationSpeed(-1.0f);
  EXPECT_EQ(f->animator->GetFloat("hitAnimSpeed"), -1.0f);
  f->animatorAbility->SetAttackAnim();
  EXPECT_TRUE(f->animator->GetBool("Attack"));
  auto other = ParametersController("Other");
  f->animatorAbility->SetAnimator(other);
  EXPECT_EQ(f->animator->Controller(), other);
}

// The shipped glove controllers: the clip events drive the attack ability as the
// strikes play, and the states clear "Attack" and "hit" themselves.
class GloveClips : public ::testing::TestWithParam<const char*> {
 protected:
  TestWorld world;
  // Declared after the world and before the fighter: it is built from the world's engine, so it
  // must be constructed later and destroyed earlier than the world.
  engine::AnimationSystem animation{world.GetEngine(), world.Assets()};
  std::unique_ptr<AttackFighter> f;

  void SetUp() override {
    FighterRecipe recipe;
    // The default recipe already carries Glove01, so only the other gloves are added; adding it
    // again would give two weapons with the same ID.
    if (std::string(GetParam()) != "Glove01") recipe.weapons.push_back({GetParam(), 3});
    f = MakeAttackFighter(world, "Fighter", recipe);
    // The loaded controller has to be in place before SetWeapon selects the glove, since the one
    // built in code has no strike states to enter.
    f->WeaponById(GetParam())->Animator = animation.Controllers().Load(GetParam());
    f->attack->SetWeapon(GetParam());
    // Drops any looks recorded during setup, so the tests compare only those their own presses
    // cause.
    f->specialLooks.clear();
    world.Step();
  }
  // Steps until the predicate holds; false after `frames` frames.
  template <class P>
  bool StepUntil(P predicate, int frames = 150) {
    // The predicate is tested before each step, so a condition that already holds costs no frame;
    // the last return covers the state after the final step.
    for (int i = 0; i < frames; ++i) {
      if (predicate()) return true;
      world.Step();
    }
    return predicate();
  }
};

TEST_P(GloveClips, OnePressPlaysOneStrikeThatOpensAndClosesItsColliderAndEndsTheCombo) {
  ASSERT_TRUE(f->animator->IsInState("Idle"));
  f->input->AttackPress();
  ASSERT_TRUE(StepUntil([&] { return f->animator->IsInState("Attack1"); }));
  EXPECT_FALSE(f->animator->GetBool("Attack")) << "the strike clears Attack once it starts";
  ASSERT_TRUE(StepUntil([&] { return f->Striker(GetParam(), 0)->Enabled(); })) << "StartAttack opens the striker";
  EXPECT_TRUE(f->attack->InAttack());
  EXPECT_FALSE(f->movement->IsActive());
  ASSERT_TRUE(StepUntil([&] { return !f->attack->InAttack(); })) << "EndAttack closes the step";
  EXPECT_FALSE(f->Striker(GetParam(), 0)->Enabled());
  // EndAttack has moved the index from 0 to 1, although no second press came to play that step.
  EXPECT_EQ(f->attack->ComboAttackNum(), 1);
  ASSERT_TRUE(StepUntil([&] { return f->animator->IsInState("Idle"); }));
  EXPECT_EQ(f->specialLooks, (std::vector<bool>{false, false})) << "EndAttack's look, then EndCombo's";
}

TEST_P(GloveClips, PressesDuringTheStrikesChainAllThreeStepsAndTheFinisherLooksSpecial) {
  std::vector<std::string> states;
  for (int frame = 0; frame < 200; ++frame) {
    // The strike states clear Attack, so it has to be pressed again during each step for the chain
    // to go on. Pressing on every such frame avoids depending on the exact moment of the clearing.
    if (f->attack->InAttack() || f->animator->IsInState("Idle")) f->input->AttackPress();
    const std::string& s = f->animator->CurrentStateName();
    // A name is stored only when it differs from the last one, so a state lasting many frames
    // appears once and the list reads as the path taken.
    if (states.empty() || states.back() != s) states.push_back(s);
    if (s == "ComboEnd") break;
    world.Step();
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Attack1", "Attack2", "Attack3", "ComboEnd"}));
  EXPECT_EQ(f->attack->ComboAttackNum(), 2);
  // The loop leaves on ComboEnd before stepping, so one more frame is needed for the closing look.
  // The list is then one look per EndAttack (false, true, true) and a final false.
  world.Step();
  EXPECT_EQ(f->specialLooks, (std::vector<bool>{false, true, true, false}));
}

TEST_P(GloveClips, AHitFlinchesAndADashPlaysItsOwnStateBothClearingHit) {
  f->animatorAbility->SetHitAnimation();
  world.Step();
  EXPECT_TRUE(f->animator->IsInState("Hit"));
  EXPECT_FALSE(f->animator->GetBool("hit"));
  ASSERT_TRUE(StepUntil([&] { return f->animator->IsInState("Idle"); }));
  // A dash sets the same hit parameter as a flinch, so the negative speed is written first; with
  // it in place the controller goes to Dash where it earlier went to Hit.
  f->animatorAbility->SetHitAnimationSpeed(-1.0f);
  f->animatorAbility->SetDeshAnimation();
  // At most the end of the cross-fade into Idle (transitions wait for fades).
  EXPECT_TRUE(StepUntil([&] { return f->animator->IsInState("Dash"); }, 6));
  EXPECT_FALSE(f->animator->GetBool("hit"));
}

INSTANTIATE_TEST_SUITE_P(Gloves, GloveClips,
                         ::testing::Values("Glove01", "Glove02", "Glove03", "Glove04", "Glove05", "Glove06"));
