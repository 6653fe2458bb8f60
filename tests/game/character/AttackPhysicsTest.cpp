/*
 * Plays whole attacks with the physics and animation systems attached to the test world. A press
 * on the attacker's input starts a clip, the clip's events open the striking trigger, and the
 * physics contact carries the hit to the victim's health and to OnHit. The constructor registers
 * the component types before it loads the floor, and the tests place fighters only afterwards,
 * since scene and prefab data name components by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "game/character/CharacterComponents.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "tests/support/TestWorld.h"

namespace ka = Kelvash::Character::Ability;
using Kelvash::Character::CharacterUnit;

namespace {

// Two shipped fighters facing each other on a floor, with physics and animation.
struct Arena : ::testing::Test {
  // Declared first so that it is destroyed last: the physics and animation systems are built on
  // its engine.
  testing_support::TestWorld world;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::AnimationSystem> animation;
  std::vector<ka::Damage> hits;
  void OnHit(ka::AttackAbility*, ka::Damage d) { hits.push_back(d); }

  Arena() {
    engine::RegisterPhysicsComponents(world.Registry());
    physics = std::make_unique<engine::PhysicsWorld>(world.GetEngine(), engine::PhysicsSettings::Load(world.Assets()));
    animation = std::make_unique<engine::AnimationSystem>(world.GetEngine(), world.Assets());
    animation->RegisterComponents(world.Registry());
    engine::RegisterRenderComponents(world.Registry());
    Kelvash::Character::RegisterCharacterComponents(world.Registry());
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height at which the
    // fighters are placed.
    world.LoadSceneText(R"({ "name": "Floor", "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "layer": "Tile",
        "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] } ] })");
  }
  // A yaw of 0 faces +z and 180 faces -z. The prefab must have a CharacterUnit on its root,
  // because the result is dereferenced directly.
  CharacterUnit& Fighter(engine::Vec3 position, float yaw) {
    engine::GameObject& g = engine::Instantiate(*world.Assets().LoadPrefab("fighter/Fighter"), position,
                                                engine::Rotation::Euler(0.0f, yaw, 0.0f));
    return *g.GetComponent<CharacterUnit>();
  }
};

}  // namespace

TEST_F(Arena, AJabOfTheDefaultGloveLandsOnAFighterInFrontThroughTheStrikingTrigger) {
  CharacterUnit& attacker = Fighter({0.0f, 0.0f, 0.0f}, 0.0f);
  // 0.95 ahead of the attacker along its facing and turned back towards it, so the strike has to
  // reach the body by itself.
  CharacterUnit& victim = Fighter({0.0f, 0.0f, 0.95f}, 180.0f);
  // Gives both fighters a few frames to start up and settle on the floor before the press.
  world.Step(5);
  auto* attack = attacker.GetAbility<ka::AttackAbility>();
  ASSERT_NE(attack, nullptr);
  ASSERT_EQ(attack->CurWeapon()->ID, "Glove01");
  attack->OnHit.Add<&Arena::OnHit>(this);
  attacker.GetAbility<ka::BaseInput>()->AttackPress();
  world.Step(30);
  ASSERT_EQ(hits.size(), 1u) << "one strike, one hit";
  EXPECT_EQ(hits[0].Source.Get(), &attacker);
  // Read from the weapon, so the check follows the prefab's damage value instead of repeating it.
  const float jab = attack->CurWeapon()->ComboAttacks[0].Damage;
  auto* health = victim.GetAbility<ka::HealthAbility>();
  EXPECT_FLOAT_EQ(health->Health(), health->StartHealth() - jab);
}

// Every strike holds walking off for its step; the fighter's other abilities must
// not go with it (they sit beside the root's abilities, not under them), or the
// lunge would be cancelled and the next strike would fall short.
TEST_F(Arena, AFullComboOfTheDefaultGloveLandsAllThreeStrikesAndTakesTheirTwentyFivePoints) {
  CharacterUnit& attacker = Fighter({0.0f, 0.0f, 0.0f}, 0.0f);
  CharacterUnit& victim = Fighter({0.0f, 0.0f, 0.95f}, 180.0f);
  world.Step(5);
  auto* attack = attacker.GetAbility<ka::AttackAbility>();
  float total = 0.0f;
  for (const auto& step : attack->CurWeapon()->ComboAttacks) total += step.Damage;
  // Accepts totals from 22 to 28, which allows single strikes to be tuned while the combo as a
  // whole stays near 25.
  EXPECT_NEAR(total, 25.0f, 3.0f);
  attack->OnHit.Add<&Arena::OnHit>(this);
  auto* input = attacker.GetAbility<ka::BaseInput>();
  // Stops at the third hit, or after 120 frames if the chain breaks, in which case the count below
  // fails instead of the test hanging.
  for (int frame = 0; frame < 120 && hits.size() < 3; ++frame) {
    // Pressed on every frame, so whichever moment the combo accepts a follow-up is covered.
    input->AttackPress();
    world.Step();
  }
  EXPECT_EQ(hits.size(), 3u);
  auto* health = victim.GetAbility<ka::HealthAbility>();
  // The loss must equal the sum over the steps, so a strike that dealt another step's damage would
  // show here when the values differ.
  EXPECT_FLOAT_EQ(health->Health(), health->StartHealth() - total);
}
