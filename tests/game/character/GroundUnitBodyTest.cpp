/*
 * Checks how a fighter's unit and its body wire themselves to components on the same object, and
 * how the body reports colliders that enter its trigger. Each test builds a fighter through the
 * shared movement fixture and steps the world before looking at the result.
 */
#include <algorithm>
#include <vector>

#include "tests/game/character/MovementFixture.h"

using namespace character_tests;

TEST_F(MovementTest, TheUnitAndItsBodyFindTheBodyPartsOnTheirOwnObjectWhenTheTemplateLeavesThemEmpty) {
  FighterParts f = Fighter({0.0f, 0.0f, 0.0f}, {.movement = false});
  SphereCollider& sphere = f.root->AddComponent<SphereCollider>();
  world.Step();
  EXPECT_EQ(f.unit->PhysicsCharacter(), f.body);
  EXPECT_EQ(f.body->Rigidbody(), f.rigidbody);
  EXPECT_EQ(f.body->CapsuleCollider(), f.capsule);
  EXPECT_EQ(f.body->SphereCollider(), &sphere);
  ExpectNear(f.unit->Position(), f.root->GetTransform().Position());
}

// The trigger sphere has radius 0.55 and the item 0.3, so they touch when their centres are closer
// than 0.85. At x = 3 they are far apart; at x = 0.5 the centres are about 0.51 apart.
TEST_F(MovementTest, AColliderEnteringTheBodysTriggerIsAnnouncedOnceWithThatCollider) {
  FighterOptions o;
  o.extra = [](GameObject& root) {
    GameObject& trigger = GameObject::Create("PickUpTrigger", &root);
    trigger.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto& s = trigger.AddComponent<SphereCollider>();
    s.SetRadius(0.55f);
    s.SetCenter({0.0f, 0.6f, 0.0f});
    s.SetIsTrigger(true);
  };
  FighterParts f = Fighter({0.0f, 0.0f, 0.0f}, o);
  std::vector<Collider*> entered;
  f.body->TriggerEnterActivate.Add(
      Delegate<void(Collider&)>::FromLambda(this, "entered", [&entered](Collider& c) { entered.push_back(&c); }));
  GameObject& item = world.Spawn("Item");
  item.SetLayer(LayerMask::NameToLayer("Item"));
  item.GetTransform().SetPosition({3.0f, 0.5f, 0.0f});
  auto& itemCollider = item.AddComponent<SphereCollider>();
  itemCollider.SetRadius(0.3f);
  itemCollider.SetIsTrigger(true);
  world.Step(2);
  EXPECT_TRUE(entered.empty());
  item.GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
  world.Step(3);
  ASSERT_FALSE(entered.empty());
  EXPECT_EQ(entered.front(), &itemCollider);
  // Three steps pass with the item inside, so a body that announced on every step would be counted
  // three times here.
  EXPECT_EQ(std::count(entered.begin(), entered.end(), &itemCollider), 1) << "staying inside is not a second entry";
}
