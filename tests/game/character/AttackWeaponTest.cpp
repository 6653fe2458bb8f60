/*
 * Checks what a change of gloves does to a fighter: which weapon object is shown, which striker
 * colliders carry the attack handlers, which controller the animator uses and where the combo step
 * index ends up. SetUp builds a fighter with three gloves, and the tests read the state back
 * through VisibleWeapons, Subscribers and the wear counter. The counter is hooked up after the
 * fighter is built, so one successful SetWeapon afterwards gives exactly 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/game/character/AttackFixture.h"

using namespace attack_tests;
using testing_support::TestWorld;

namespace {

struct Wearing : ::testing::Test {
  TestWorld world;
  std::unique_ptr<AttackFighter> f;
  int wearings = 0;
  void OnWear() { ++wearings; }

  void SetUp() override {
    f = MakeAttackFighter(world, "Fighter", {.weapons = {{"Glove01", 3}, {"Glove02", 3}, {"Glove03", 2}}});
    f->attack->OnWearWeapon.Add<&Wearing::OnWear>(this);
  }
  int VisibleWeapons() const {
    int n = 0;
    for (Weapon* w : f->weapons) n += w->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Sums the collision and trigger handlers over the strikers of all combo steps. Every attack
  // collider must have a CollisionDetector on its own object.
  size_t Subscribers(const std::string& id) const {
    size_t n = 0;
    for (auto& step : f->WeaponById(id)->ComboAttacks)
      for (engine::Collider* c : step.AttackColliders) {
        auto* d = c->GetGameObject().GetComponent<CollisionDetector>();
        n += d->CollisionEnter.Count() + d->TriggerEnter.Count();
      }
    return n;
  }
};

}  // namespace

TEST_F(Wearing, TheFighterStartsInTheDefaultGloveWithItsControllerAndItsHandlers) {
  EXPECT_EQ(f->attack->CurWeapon(), f->WeaponById("Glove01"));
  EXPECT_EQ(VisibleWeapons(), 1);
  EXPECT_EQ(f->animator->Controller(), f->WeaponById("Glove01")->Animator);
  EXPECT_EQ(Subscribers("Glove01"), 6u) << "two handlers on each of three strikers";
  EXPECT_EQ(Subscribers("Glove02"), 0u);
}

TEST_F(Wearing, AnotherGloveIsShownAloneGetsTheHandlersAndTheAnimatorTakesItsController) {
  f->attack->SetWeapon("Glove02");
  EXPECT_EQ(f->attack->CurWeapon(), f->WeaponById("Glove02"));
  EXPECT_TRUE(f->WeaponById("Glove02")->GetGameObject().ActiveSelf());
  EXPECT_EQ(VisibleWeapons(), 1);
  EXPECT_EQ(Subscribers("Glove01"), 0u);
  EXPECT_EQ(Subscribers("Glove02"), 6u);
  EXPECT_EQ(f->animator->Controller(), f->WeaponById("Glove02")->Animator);
  EXPECT_EQ(wearings, 1);
}

TEST_F(Wearing, WearingTheSameGloveAgainClosesALiveStepAndSubscribesOnlyOnce) {
  f->attack->StartCombo();
  f->attack->StartAttack();
  // The step has to be live here, or the checks after SetWeapon would hold without it closing
  // anything.
  ASSERT_TRUE(f->Striker("Glove01", 0)->Enabled());
  f->attack->SetWeapon("Glove01");
  EXPECT_FALSE(f->Striker("Glove01", 0)->Enabled());
  EXPECT_FALSE(f->attack->InAttack());
  EXPECT_TRUE(f->movement->IsActive()) << "the closed step lets the fighter walk again";
  EXPECT_TRUE(f->WeaponById("Glove01")->GetGameObject().ActiveSelf());
  EXPECT_EQ(Subscribers("Glove01"), 6u);
  EXPECT_EQ(wearings, 1);
}

TEST_F(Wearing, AnUnknownIdThrowsAndLeavesTheFighterWithNoVisibleGloveAndNoHandlers) {
  try {
    f->attack->SetWeapon("Glove99");
    FAIL() << "expected an argument error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Cant find weapon with id Glove99");
  }
  // The old glove is already hidden and unsubscribed when the lookup fails, yet CurWeapon still
  // points to it.
  EXPECT_EQ(VisibleWeapons(), 0);
  EXPECT_EQ(f->attack->CurWeapon(), f->WeaponById("Glove01")) << "the worn weapon is unchanged";
  EXPECT_EQ(Subscribers("Glove01"), 0u);
  EXPECT_EQ(wearings, 0);
  // Ids compare exactly.
  EXPECT_THROW(f->attack->SetWeapon("glove02"), std::invalid_argument);
  // A failed change must not block the next one, so a valid id brings a glove back.
  f->attack->SetWeapon("Glove02");
  EXPECT_EQ(VisibleWeapons(), 1);
}

TEST_F(Wearing, AGloveWithFewerStepsKeepsTheStepIndexInsideItsList) {
  f->attack->StartCombo();
  for (int i = 0; i < 3; ++i) {
    f->attack->StartAttack();
    f->attack->EndAttack();
  }
  // Index 2 is the last of Glove01's three steps, but Glove03 has two, so only 0 and 1 are valid
  // there.
  ASSERT_EQ(f->attack->ComboAttackNum(), 2);
  f->attack->SetWeapon("Glove03");
  EXPECT_LT(f->attack->ComboAttackNum(), 2);
  f->attack->StartAttack();  // must address a step Glove03 has
  EXPECT_TRUE(f->attack->InAttack());
}
