// Items on the arena: glove looks, the timed return, cycling, and the way items
// leave with their level; the shipped item prefabs.
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderComponents.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/GloveItem.h"
#include "game/character/ItemBuff.h"
#include "game/character/ability/RagdollDashItemComponents.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

using Kelvash::Items::GloveItem;
using Kelvash::Items::ItemBuff;
using Torvane::LifetimeManagement::LifetimePool;

// Each test takes an item from the pool or builds one, lets time run and then looks at which
// objects are switched on. The render and item component types are registered in the constructor
// ahead of the glove prefab, whose text names its components by type.
class Items : public RagdollDashTest {
 protected:
  Items() {
    RegisterRenderComponents(world.Registry());
    Kelvash::Character::RegisterRagdollDashItemComponents(world.Registry());
    // Three looks are spread over four children: the last look owns both C and C2, so a test can
    // tell showing a look from showing a single object. TimeUpdate and TimeDestroy are the 0.1 s
    // and 15 s that the steps below are measured against.
    glovePrefab = world.PrefabFromText(R"({
      "name": "Glove", "layer": "Item",
      "components": [ {"type": "SphereCollider", "radius": 0.4, "isTrigger": true},
                      {"type": "GloveItem", "TimeUpdate": 0.1, "TimeDestroy": 15,
                       "Gloves": [ {"ID": "Glove02", "GloveObjs": ["A"]}, {"ID": "Glove03", "GloveObjs": ["B"]},
                                   {"ID": "Glove04", "GloveObjs": ["C", "C2"]} ]} ],
      "children": [ {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "C2"} ] })",
                                         "glove-item.json");
  }
  GloveItem* TakeGlove() {
    return LifetimePool::GetInstance<GloveItem>(glovePrefab, Vec3(1.0f, 0.0f, 2.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  // The order A, B, C, C2 is fixed here and must match the columns of the expected table in the
  // first test.
  static std::vector<bool> Shown(GloveItem& g) {
    std::vector<bool> shown;
    for (const char* name : {"A", "B", "C", "C2"}) shown.push_back(g.GetGameObject().Find(name)->ActiveSelf());
    return shown;
  }
  // A returned item is recognised by being switched off, so this also holds for one that was
  // merely deactivated.
  static bool InPool(GloveItem& g) { return !g.GetGameObject().ActiveSelf(); }

  PrefabPtr glovePrefab;
};

TEST_F(Items, SetGloveShowsOneLookAndReturnsAnUntakenItemToThePoolAfterFifteenSeconds) {
  GloveItem* glove = TakeGlove();
  ASSERT_NE(glove, nullptr);
  glove->SetGlove();
  const std::vector<bool> shown = Shown(*glove);
  const int index = glove->Index();
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 3);
  // The chosen look may differ between runs, so the row is selected by Index(): 0 expects only A,
  // 1 only B, and 2 expects C and C2 together.
  const std::vector<std::vector<bool>> expected = {
      {true, false, false, false}, {false, true, false, false}, {false, false, true, true}};
  EXPECT_EQ(shown, expected[static_cast<size_t>(index)]);
  // The two steps bracket the 15 s limit: at 14.9 s the item must still be out, and at 15.1 s it
  // must be gone.
  world.StepSeconds(14.9f);
  EXPECT_FALSE(InPool(*glove));
  EXPECT_EQ(Shown(*glove), shown) << "SetGlove does not cycle";
  world.StepSeconds(0.2f);
  EXPECT_TRUE(InPool(*glove));
}

TEST_F(Items, AGloveTakenBeforeItsTimeIsNotReturnedAgainLater) {
  GloveItem* glove = TakeGlove();
  glove->SetGlove();
  world.StepSeconds(2.0f);
  glove->Deactivate();
  ASSERT_TRUE(InPool(*glove));
  GloveItem* again = TakeGlove();
  ASSERT_EQ(again, glove) << "the pool hands the same copy out again";
  again->SetGlove();
  // Now 2 + 14 = 16 s have passed since the first placing but only 14 s since the second. A timer
  // surviving from the first would have fired at 15 s and taken the item away.
  world.StepSeconds(14.0f);
  EXPECT_FALSE(InPool(*again)) << "the first placing's timer died with the pick-up";
}

TEST_F(Items, CyclingShowsTheLooksInTurnAndNeverTimesOut) {
  GloveItem* glove = TakeGlove();
  glove->SetRandom();
  const int first = glove->Index();
  for (int step = 1; step <= 4; ++step) {
    world.Step(5);  // 0.1 s
    // The start is whatever look was picked, and the rest follows from it: with first = 2, the
    // four turns give 0, 1, 2, 0. Four turns over three looks make sure the wrap-around is passed.
    EXPECT_EQ(glove->Index(), (first + step) % 3) << "step " << step;
  }
  // Longer than TimeDestroy, so a return timer started by SetRandom would show up here.
  world.StepSeconds(16.0f);
  EXPECT_FALSE(InPool(*glove));
}

TEST_F(Items, AGloveWithASingleLookAlwaysShowsIt) {
  GloveItem* glove = TakeGlove();
  // With one look the outgoing and the incoming look are the same object. Checking A as well as
  // the index matters, because hiding the old look after showing the new one would leave A off
  // while the index still read 0.
  glove->Gloves.resize(1);
  glove->SetGlove();
  EXPECT_EQ(glove->Index(), 0);
  glove->SetRandom();
  for (int i = 0; i < 4; ++i) {
    world.Step(5);
    EXPECT_EQ(glove->Index(), 0);
    EXPECT_TRUE(glove->GetGameObject().Find("A")->ActiveSelf());
  }
}

TEST_F(Items, UnloadingAnySceneReturnsABuffItemToThePool) {
  PrefabPtr shield = world.PrefabFromText(R"({"name": "Shield", "components": [
      {"type": "ItemBuff", "Buff": {"Type": "Shield", "TimeActive": 5}} ]})",
                                          "shield-item.json");
  auto* item = LifetimePool::GetInstance<ItemBuff>(shield, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Buff.Type, ka::TypeBuff::Shield);
  EXPECT_FLOAT_EQ(item->Buff.TimeActive, 5.0f);
  world.Step();
  // The item does not belong to this scene, so its return shows that the unloading of an unrelated
  // scene is enough.
  Scene& other = world.Scenes().CreateScene("Other");
  world.Scenes().UnloadScene(other);
  EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  EXPECT_NE(LifetimePool::Instance()->FindPool(shield), nullptr);
  // The pool's own list must agree with the switched-off object, otherwise it would still count
  // the item as handed out.
  EXPECT_EQ(LifetimePool::Instance()->FindPool(shield)->OutOfPoolObjects().size(), 0u);
}

TEST_F(Items, TheShippedItemsLoadAndEveryGloveLookIsAWeaponTheFighterCarries) {
  std::set<std::string> carried;
  const nlohmann::json weapons = world.Assets().LoadJson("prefabs/fighter/Weapons.json");
  // A std::function is needed because the lambda calls itself by name. Missing "components" or
  // "children" read as empty arrays, which is what ends the recursion at the leaves.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "Weapon") carried.insert(c.value("ID", ""));
    for (const auto& child : node.value("children", nlohmann::json::array())) collect(child);
  };
  collect(weapons);
  ASSERT_FALSE(carried.empty());

  PrefabPtr glovePrefab = world.Assets().LoadPrefab("items/GloveItem");
  GameObject& glove = Instantiate(*glovePrefab, nullptr);
  GloveItem* item = glove.GetComponent<GloveItem>();
  ASSERT_NE(item, nullptr);
  ASSERT_GE(item->Gloves.size(), 2u);
  for (const auto& look : item->Gloves) {
    // The ID is the only link between an item and a weapon, and picking up a glove whose ID the
    // fighter does not carry throws, so the two data files have to be kept in step.
    EXPECT_TRUE(carried.count(look.ID)) << look.ID;
    EXPECT_FALSE(look.GloveObjs.empty()) << look.ID;
  }
  GameObject& shield = Instantiate(*world.Assets().LoadPrefab("items/ShieldItem"), nullptr);
  ItemBuff* buff = shield.GetComponent<ItemBuff>();
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->Buff.Type, ka::TypeBuff::Shield);
  EXPECT_GT(buff->Buff.TimeActive, 0.0f);
  world.Step();
  // Placed straight in a scene, the glove cycles its looks: exactly one is shown.
  int shown = 0;
  // Each look counts once through its first object, however many it owns; the bool adds 0 or 1.
  for (const auto& look : item->Gloves) shown += look.GloveObjs.front()->ActiveSelf();
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace ragdoll_tests
