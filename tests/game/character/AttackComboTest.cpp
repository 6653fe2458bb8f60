/*
 * Calls the attack ability's clip event methods by hand, with no clips playing, to pin down the
 * state they share: the step index, the in-attack flag, the open colliders and the holds on
 * movement and dash. The normal order is StartCombo, then StartAttack and EndAttack for each step,
 * then EndCombo. Other tests put a deactivator on the ability to show which effects stop while it
 * is held off, and check the velocity set by the lunge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/MathUtils.h"
#include "tests/game/character/AttackFixture.h"

using namespace attack_tests;
using testing_support::TestWorld;

namespace {

struct ComboCase {
  const char* name;
  // How many steps the weapon has; the index can reach at most steps - 1.
  int steps;
  // After each EndAttack: the step index and the look sent to the attack button.
  std::vector<int> indexAfterEnd;
  std::vector<bool> specialAfterEnd;
};

class ComboSteps : public ::testing::TestWithParam<ComboCase> {
 protected:
  TestWorld world;
};

}  // namespace

TEST_P(ComboSteps, EachEndedStepAdvancesTheIndexAndTheButtonLooksSpecialOnlyWhileTheThirdStepIsNext) {
  const ComboCase& c = GetParam();
  auto f = MakeAttackFighter(world, "Attacker", {.weapons = {{"Glove01", c.steps}}});
  f->attack->StartCombo();
  ASSERT_EQ(f->attack->ComboAttackNum(), 0);
  for (size_t i = 0; i < c.indexAfterEnd.size(); ++i) {
    f->attack->StartAttack();
    f->attack->EndAttack();
    // The index stops at the last step instead of wrapping: three steps give 1, 2, 2, 2, and a
    // single step stays at 0.
    EXPECT_EQ(f->attack->ComboAttackNum(), c.indexAfterEnd[i]) << "after step " << i;
    // Every EndAttack sends exactly one look, even when it equals the one before.
    ASSERT_EQ(f->specialLooks.size(), i + 1);
    // The look depends on the index being 2, not on the step being the last. With four steps it is
    // special at index 2 and plain again at index 3; with one step it is never special.
    EXPECT_EQ(f->specialLooks.back(), c.specialAfterEnd[i]) << "after step " << i;
  }
  f->attack->EndCombo();
  EXPECT_FALSE(f->specialLooks.back()) << "the combo's end clears the special look";
  f->attack->StartCombo();
  EXPECT_EQ(f->attack->ComboAttackNum(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, ComboSteps,
    ::testing::Values(ComboCase{"ThreeSteps", 3, {1, 2, 2, 2}, {false, true, true, true}},
                      ComboCase{"FourSteps", 4, {1, 2, 3, 3}, {false, true, false, false}},
                      ComboCase{"OneStep", 1, {0, 0}, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AttackCombo, AStepOpensOnlyItsOwnCollidersAndHoldsWalkingAndDashingUntilItEnds) {
  TestWorld world;
  auto f = MakeAttackFighter(world, "Attacker");
  f->attack->StartCombo();
  f->attack->StartAttack();
  EXPECT_TRUE(f->attack->InAttack());
  EXPECT_TRUE(f->Striker("Glove01", 0)->Enabled());
  EXPECT_FALSE(f->Striker("Glove01", 1)->Enabled());
  EXPECT_FALSE(f->movement->IsActive());
  EXPECT_FALSE(f->dash->IsActive());
  f->attack->EndAttack();
  EXPECT_FALSE(f->attack->InAttack());
  EXPECT_FALSE(f->Striker("Glove01", 0)->Enabled());
  EXPECT_TRUE(f->movement->IsActive());
  EXPECT_TRUE(f->dash->IsActive());
  // The same call now opens collider 1, because the EndAttack above advanced the index.
  f->attack->StartAttack();
  EXPECT_TRUE(f->Striker("Glove01", 1)->Enabled()) << "the second step strikes with its own collider";
  EXPECT_FALSE(f->Striker("Glove01", 0)->Enabled());
}

TEST(AttackCombo, APressSetsAttackOnlyWhileTheAbilityIsActive) {
  TestWorld world;
  auto f = MakeAttackFighter(world, "Attacker");
  // The root serves as the holder here; the same object is passed to RemoveDeactivator to lift the
  // hold.
  f->attack->AddDeactivator(f->root);
  f->input->AttackPress();
  // Tried by both routes, through the input and directly on the ability, so the refusal does not
  // depend on the input alone.
  f->attack->AttackPress();
  EXPECT_FALSE(f->animator->GetBool("Attack"));
  EXPECT_FALSE(f->attack->InAttack());
  f->attack->RemoveDeactivator(f->root);
  f->input->AttackPress();
  EXPECT_TRUE(f->animator->GetBool("Attack")) << "the input's press reaches the ability";
  // No StartAttack has been called yet: the accepted press itself already raises the flag.
  EXPECT_TRUE(f->attack->InAttack());
}

TEST(AttackCombo, HeldOffTheAbilityClosesTheStepFreesTheFighterAndRestoresTheAnimationSpeed) {
  TestWorld world;
  auto f = MakeAttackFighter(world, "Attacker");
  f->attack->StartCombo();
  f->attack->StartAttack();
  // Zero is the speed a hit-stop sets. Holding the ability off has to put it back to 1, or the
  // fighter's animation would stay frozen after the step is closed.
  f->animatorAbility->SetHitAnimationSpeed(0.0f);
  f->attack->AddDeactivator(f->root);
  EXPECT_FALSE(f->Striker("Glove01", 0)->Enabled());
  EXPECT_TRUE(f->movement->IsActive());
  EXPECT_TRUE(f->dash->IsActive());
  EXPECT_EQ(f->HitAnimSpeed(), 1.0f);
  EXPECT_FALSE(f->attack->InAttack());
  // While held off, clip events change nothing except the flag StartAttack always sets.
  f->attack->StartCombo();
  f->attack->StartAttack();
  EXPECT_TRUE(f->attack->InAttack());
  EXPECT_FALSE(f->Striker("Glove01", 0)->Enabled());
  EXPECT_TRUE(f->movement->IsActive());
  f->attack->EndAttack();
  // EndAttack does not advance the index while the ability is held off, and neither it nor the
  // deactivation sends a look.
  EXPECT_EQ(f->attack->ComboAttackNum(), 0);
  EXPECT_TRUE(f->specialLooks.empty());
}

TEST(AttackCombo, TheLungeReplacesTheWholeVelocityWithTheStepMoveTurnedIntoTheBodyFrame) {
  TestWorld world;
  auto f = MakeAttackFighter(world, "Attacker");
  f->root->GetTransform().SetRotation(engine::Rotation::Euler(0.0f, 90.0f, 0.0f));  // facing +x
  // A fall and a sideways drift, both of which would survive if the lunge were added to the
  // velocity instead of replacing it.
  f->body->SetVelocity({0.0f, -3.0f, 1.0f});
  f->attack->AttackMove();
  const engine::Vec3 v = f->body->Velocity();
  // The step's move (0, 0, 2) turned by a yaw of 90° becomes (2, 0, 0).
  EXPECT_NEAR(v.x, 2.0f, 1e-4f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}
