/*
 * Checks that commands given to the input reach its listeners while it is active and are dropped
 * while something holds it off. The fixture's listeners write one entry per event into a shared
 * journal, so a comparison with the expected list covers order, repeats and omissions at once.
 * Holding off goes through AddDeactivator, which itself announces a zero direction. The attack
 * button's look is the exception: its changes are heard even then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/CharacterUnit.h"
#include "game/character/ability/BaseInput.h"
#include "tests/support/TestWorld.h"

using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::BaseInput;
using testing_support::TestWorld;

namespace {

// A unit with only its input, and a journal of what the input told its listeners.
struct InputFixture : ::testing::Test {
  std::vector<std::string> heard;
  TestWorld world;
  CharacterUnit* unit = nullptr;
  BaseInput* input = nullptr;
  engine::GameObject holder{"Holder"};

  void SetUp() override {
    engine::GameObject& root = world.Spawn("Fighter");
    // The root is off while the unit and the input are added and goes on once both exist, so they
    // come alive together on a complete object.
    root.SetActive(false);
    unit = &root.AddComponent<CharacterUnit>();
    input = &root.AddComponent<BaseInput>();
    root.SetActive(true);
    world.Step();
    input->OnMoveDirection.Add(engine::Delegate<void(engine::Vec3)>::FromLambda(
        this, "dir", [this](engine::Vec3 d) { heard.push_back("dir " + std::to_string(d.x) + "," + std::to_string(d.z)); }));
    input->OnDash.Add(engine::Delegate<void()>::FromLambda(this, "dash", [this] { heard.push_back("dash"); }));
    input->OnAttackPress.Add(engine::Delegate<void()>::FromLambda(this, "press", [this] { heard.push_back("press"); }));
    input->OnAttackRelease.Add(engine::Delegate<void()>::FromLambda(this, "release", [this] { heard.push_back("release"); }));
    input->OnBomb.Add(engine::Delegate<void()>::FromLambda(this, "bomb", [this] { heard.push_back("bomb"); }));
  }
};

}  // namespace

TEST_F(InputFixture, AnActiveInputPassesEveryCommandOnInOrder) {
  ASSERT_TRUE(input->IsActive());
  input->SetLeftDirection({1.0f, 0.0f, 0.0f});
  input->Dash();
  input->AttackPress();
  input->AttackRealease();
  input->Bomb();
  // std::to_string prints a float with six decimals, so the direction (1, 0, 0) is journalled as
  // "1.000000,0.000000".
  EXPECT_EQ(heard, (std::vector<std::string>{"dir 1.000000,0.000000", "dash", "press", "release", "bomb"}));
}

TEST_F(InputFixture, WhileHeldOffPressesAreLostNotQueuedAndDeactivationSendsExactlyOneZeroDirection) {
  input->AddDeactivator(&holder);
  EXPECT_EQ(heard, (std::vector<std::string>{"dir 0.000000,0.000000"}));
  // The zero direction is cleared away so that the empty-journal checks below cover only what
  // happens after the hold began.
  heard.clear();
  input->SetLeftDirection({0.0f, 0.0f, 1.0f});
  input->Dash();
  input->AttackPress();
  input->AttackRealease();
  input->Bomb();
  input->AddDeactivator(&world.Spawn("Second holder"));
  EXPECT_TRUE(heard.empty()) << "a second holder does not send another zero direction";
  input->RemoveDeactivator(&holder);
  world.Step(3);
  EXPECT_TRUE(heard.empty()) << "nothing held back is delivered once released";
}

TEST_F(InputFixture, TheSpecialButtonLookIsAnnouncedEvenWhileTheInputIsHeldOff) {
  std::vector<bool> looks;
  input->AttackBtnSpecialChanged.Add(
      engine::Delegate<void(bool)>::FromLambda(this, "look", [&looks](bool s) { looks.push_back(s); }));
  input->AddDeactivator(&holder);
  input->ChangeAttackBtnToSpecial(true);
  input->ChangeAttackBtnToSpecial(false);
  // Both changes must arrive, in order, although the holder is still in place.
  EXPECT_EQ(looks, (std::vector<bool>{true, false}));
}
