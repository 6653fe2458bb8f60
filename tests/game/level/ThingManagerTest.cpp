// The item manager: the odds of a drop, weapon items placed where asked, and the
// settings record it reads.
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/core/Random.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/GloveItem.h"
#include "game/level/thing/ThingConfig.h"
#include "game/level/thing/ThingManager.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Thing::ThingConfig;
using Kelvash::Thing::ThingManager;

// Checks the item manager with small configs built in memory and with the shipped content. Item
// makes a bare prefab from text, and such prefabs fill the drop list from which GetDropThing
// draws. Gloves are requested at a position and then watched while the world steps past their
// timers. The last test feeds faulty JSON to the config loader and expects an error that tells
// where the fault lies.
class Things : public PiecesTest {
 protected:
  engine::PrefabPtr Item(const std::string& name) {
    return world.PrefabFromText(R"({"name": ")" + name + R"(", "components": [ {"type": "ItemBuff"} ]})",
                                name + ".json");
  }
};

TEST_F(Things, SixDrawsInTenDropOneOfTheMarkedItemsUniformly) {
  ThingConfig config;
  const engine::PrefabPtr shield = Item("Shield"), froze = Item("Froze"), never = Item("Never");
  // The unmarked item stands between the two marked ones, so a draw that ignored the marks or just
  // cut the list short would show up in the counts.
  config.ThingsItems = {{shield, true}, {never, false}, {froze, true}};
  ThingManager manager(config);
  // A fixed seed makes the counts the same on each run, so the tolerances below cannot fail by
  // chance now and then.
  engine::Random::InitState(2024);
  std::map<engine::PrefabPtr, int> counts;
  constexpr int kDraws = 6000;
  // A draw without a drop returns null, which is counted under its own key like a prefab.
  for (int i = 0; i < kDraws; ++i) ++counts[manager.GetDropThing()];
  EXPECT_NEAR(counts[nullptr] / double(kDraws), 0.4, 0.03);
  // The 0.6 chance of a drop is shared by two marked items, 0.6 / 2 = 0.3, or about 1800 of the
  // 6000 draws. Had the unmarked item taken part, each share would be 0.2.
  EXPECT_NEAR(counts[shield] / double(kDraws), 0.3, 0.03);
  EXPECT_NEAR(counts[froze] / double(kDraws), 0.3, 0.03);
  EXPECT_EQ(counts[never], 0) << "an item not marked for drops never drops";
}

TEST_F(Things, WithNoItemMarkedNothingEverDrops) {
  ThingConfig config;
  config.ThingsItems = {{Item("Shield"), false}};
  ThingManager manager(config);
  // With a drop chance of six in ten, 200 empty draws in a row cannot be luck.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(manager.GetDropThing(), nullptr);
  // An empty list is a separate case from a list without marks: there is no entry at all to pick.
  ThingConfig empty;
  ThingManager none(empty);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(none.GetDropThing(), nullptr);
}

TEST_F(Things, WeaponItemsArePlacedWhereAskedInEitherMode) {
  const ThingConfig config = ThingConfig::FromContent(world.Assets());
  ThingManager manager(config);
  Kelvash::Items::GloveItem* glove = manager.GetGlove(Vec3(1, 0, 2));
  ASSERT_NE(glove, nullptr);
  EXPECT_EQ(glove->GetTransform().Position(), Vec3(1, 0, 2));
  EXPECT_EQ(glove->GetTransform().Rotation(), engine::QuatIdentity);
  EXPECT_EQ(glove->GetTransform().Parent(), nullptr);
  world.StepSeconds(glove->TimeDestroy + 0.1f);
  EXPECT_FALSE(glove->GetGameObject().ActiveSelf()) << "untouched, it went back to the pool";

  Kelvash::Items::GloveItem* cycling = manager.GetRandomGlove(Vec3(-3, 0, 0));
  ASSERT_NE(cycling, nullptr);
  // The look is read before any time passes, to compare with the one after a full TimeUpdate.
  const int first = cycling->Index();
  world.StepSeconds(cycling->TimeUpdate + 0.05f);
  EXPECT_NE(cycling->Index(), first) << "the looks take turns";
  // Together with the wait above this goes well past TimeDestroy, the time after which the plain
  // glove had left.
  world.StepSeconds(cycling->TimeDestroy + 1.0f);
  EXPECT_TRUE(cycling->GetGameObject().ActiveSelf()) << "no timed return while cycling";
}

TEST_F(Things, TheShippedConfigLoadsAndBadConfigsNameTheMemberAtFault) {
  const ThingConfig shipped = ThingConfig::FromContent(world.Assets());
  ASSERT_NE(shipped.GloveItem, nullptr);
  EXPECT_FALSE(shipped.ThingsItems.empty());

  struct Case {
    const char* json;
    const char* member;
  };
  // In order: a missing glove, a path to no prefab, an object where a list belongs, a number as
  // the item path, and text as the flag. List faults carry the index, as in /ThingsItems/0/Thing.
  for (const Case& c : {Case{R"({"ThingsItems": []})", "/GloveItem"},
                        Case{R"({"GloveItem": "items/NoSuchItem"})", "/GloveItem"},
                        Case{R"({"GloveItem": "items/GloveItem", "ThingsItems": {}})", "/ThingsItems"},
                        Case{R"({"GloveItem": "items/GloveItem", "ThingsItems": [ {"Thing": 3} ]})",
                             "/ThingsItems/0/Thing"},
                        Case{R"({"GloveItem": "items/GloveItem",
                                 "ThingsItems": [ {"Thing": "items/ShieldItem", "IsBoxDrop": "yes"} ]})",
                             "/ThingsItems/0/IsBoxDrop"}}) {
    try {
      ThingConfig::FromJson(nlohmann::json::parse(c.json), "ThingConfig.json", world.Assets());
      // This records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("ThingConfig.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace level_tests
