// The shipped fighter goes limp at death: its limbs come from the rig of its look.
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/RenderComponents.h"
#include "game/character/CharacterComponents.h"
#include "game/character/GloveItem.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

// Registers the animation, render and character component types before a test instantiates a
// prefab, and lays a floor with its top at y = 0. The animation system is a member of the derived
// struct, so it is destroyed before the world it refers to.
struct ShippedFighter : RagdollDashTest {
  std::unique_ptr<AnimationSystem> animation;
  ShippedFighter() {
    animation = std::make_unique<AnimationSystem>(world.GetEngine(), world.Assets());
    animation->RegisterComponents(world.Registry());
    RegisterRenderComponents(world.Registry());
    Kelvash::Character::RegisterCharacterComponents(world.Registry());
    Floor();
  }
};

TEST_F(ShippedFighter, DiesLimpWithEveryLimbOfItsRigAndTheLimbsComeToRestOnTheFloor) {
  GameObject& g = Instantiate(*world.Assets().LoadPrefab("fighter/Fighter"), Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* unit = g.GetComponent<CharacterUnit>();
  ASSERT_NE(unit, nullptr);
  world.Step(10);
  auto* ragdoll = unit->GetAbility<RagdollAbility>();
  auto* health = unit->GetAbility<ka::HealthAbility>();
  ASSERT_NE(ragdoll, nullptr);
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(ragdoll->LimbCount(), 9u) << "torso, hips, head, two arms, hands and legs";
  // Counts the logged warnings that mention the ragdoll, so a complaint while the limbs are built
  // fails the test even if the limb count is right.
  EXPECT_EQ(world.Logs().Count(LogLevel::Warning, "Ragdoll"), 0u);
  auto* stabilization = unit->GetAbility<ka::RigStabilizationAbility>();
  ASSERT_NE(stabilization, nullptr);
  EXPECT_TRUE(stabilization->IsActive());
  EXPECT_FALSE(unit->GetAbility<DashAbility>()->IsActive()) << "no ground check here: in the air";
  // Sets the ground state by hand. The locks change on the next step and not in this call, hence
  // the step before the dash is checked.
  stabilization->SetIsGrounded(true);
  world.Step();
  EXPECT_TRUE(unit->GetAbility<DashAbility>()->IsActive());
  EXPECT_TRUE(unit->GetAbility<ka::PickUpAbility>()->IsActive());

  // Uses the fighter's own start health as the damage, so the blow stays lethal if the prefab's
  // health changes.
  ASSERT_TRUE(health->Damage(HitFrom(nullptr, health->StartHealth())));
  ASSERT_TRUE(ragdoll->IsRagdollOn());
  // Three seconds at 0.02 s a step, time for the limbs to fall and settle.
  world.Step(150);
  EXPECT_TRUE(ragdoll->IsRagdollOn()) << "nothing switches a dead fighter's ragdoll off";
  for (size_t i = 0; i < ragdoll->LimbCount(); ++i) {
    const Vec3 at = ragdoll->LimbBody(i)->GetTransform().Position();
    // The limit lies slightly below the floor's surface to allow for a little contact penetration.
    EXPECT_GT(at.y, -0.05f) << "limb " << i << " rests on the floor";
    EXPECT_LT(at.y, 0.7f) << "limb " << i << " lies down";
    // Both points have the same height, so only the horizontal distance counts: a limb at (0.6,
    // 0.1, 0.8) is 1.0 away and passes.
    EXPECT_LT(Vec::Distance(at, Vec3(0.0f, at.y, 0.0f)), 1.2f) << "limb " << i << " stays by the body";
  }
}

// The items lie 3 units to either side of the fighter, so the first five steps must leave it with
// its starting glove. It is then placed on each item in turn.
TEST_F(ShippedFighter, WalkingIntoTheShippedItemsPicksThemUp) {
  GameObject& g = Instantiate(*world.Assets().LoadPrefab("fighter/Fighter"), Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* unit = g.GetComponent<CharacterUnit>();
  GameObject& glove = Instantiate(*world.Assets().LoadPrefab("items/GloveItem"), Vec3(3.0f, 0.0f, 0.0f),
                                  Quat(1.0f, 0.0f, 0.0f, 0.0f));
  GameObject& shield = Instantiate(*world.Assets().LoadPrefab("items/ShieldItem"), Vec3(-3.0f, 0.0f, 0.0f),
                                   Quat(1.0f, 0.0f, 0.0f, 0.0f));
  world.Step(5);
  auto* attack = unit->GetAbility<ka::AttackAbility>();
  ASSERT_EQ(attack->CurWeapon()->ID, "Glove01");
  // Read before the pick-up, so the expected id does not depend on what happens to the item
  // afterwards.
  const std::string offered = glove.GetComponent<Kelvash::Items::GloveItem>()->GloveInfo().ID;
  g.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  world.Step(2);
  EXPECT_EQ(attack->CurWeapon()->ID, offered);
  // The picked item is deactivated and not destroyed, which is why the reference can still be read
  // here.
  EXPECT_FALSE(glove.ActiveSelf());
  g.GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 0.0f));
  world.Step(2);
  EXPECT_TRUE(unit->GetAbility<ka::BuffAbility>()->HasBuff(ka::TypeBuff::Shield));
  EXPECT_FALSE(shield.ActiveSelf());
}

}  // namespace
}  // namespace ragdoll_tests
