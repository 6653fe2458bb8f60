/*
 * Checks what the player wears: defaults at start-up, repair of stored outfits, taking parts off
 * and changing them. Each test builds the services over the fixture's store, and building them
 * again over the same store plays the next start of the game. Changes reach the store only when
 * the save manager ticks, so tests tick before they restart or count transactions. Wearing and
 * owning are kept apart: a skin must be open before it can be put on, and stays open when it comes
 * off.
 */
#include <gtest/gtest.h>

#include "ProgressionServices.h"

namespace {

using engine::LogLevel;
using Kelvash::Skins::TypeSkin;
using progression_test::CountingStore;
using progression_test::ProgressionServices;

// The copy keeps the map's own order, so comparing it also checks the order in which parts are
// held.
std::vector<std::pair<TypeSkin, std::string>> Worn(const ProgressionServices& world) {
  const auto& map = world.player.DictPlayerSkins();
  return {map.begin(), map.end()};
}

class PlayerManagerTest : public ::testing::Test {
 protected:
  std::unique_ptr<ProgressionServices> Start() {
    // The store outlives the returned services, so a second call sees whatever the first one
    // wrote. Subscriptions are made in the constructor, so the listener also hears events sent
    // during Initialize.
    auto world = std::make_unique<ProgressionServices>(store);
    world->Initialize();
    return world;
  }

  progression_test::FakeLanguages languages;
  CountingStore store;
  engine::LogCapture log;
};

// The defaults are opened as well as worn, with one event each and in the same order as the list
// of open skins.
TEST_F(PlayerManagerTest, FirstStartWearsAndOwnsTheDefaultOfEveryRequiredPart) {
  auto world = Start();
  const std::vector<std::pair<TypeSkin, std::string>> expected = {
      {TypeSkin::Body, "DefaultBody"}, {TypeSkin::Eye, "DefaultEye"}, {TypeSkin::Face, "DefaultFace"}};
  EXPECT_EQ(Worn(*world), expected);
  EXPECT_EQ(world->skins.GetAllOpenSkinId(), (std::vector<std::string>{"DefaultBody", "DefaultEye", "DefaultFace"}));
  EXPECT_EQ(world->listener.openedSkins, world->skins.GetAllOpenSkinId());
  EXPECT_TRUE(world->save.IsNeedSave());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // Start-up only marked the save as needed; this tick writes it. Without it the second start
  // would find an empty store and open the defaults again.
  world->save.Tick();

  auto second = Start();
  EXPECT_EQ(Worn(*second), expected);
  EXPECT_TRUE(second->listener.openedSkins.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a returning player is not warned about the defaults they own";
}

// A stored outfit keeps its order. An emptied part is refilled in its place (Eye stays between
// Body and Face), while a missing one is added at the end (Face after Tail, Eye and Body).
TEST_F(PlayerManagerTest, EmptiedOrMissingRequiredPartsGetTheirDefaultsBackAtTheNextStart) {
  struct Case {
    const char* name;
    std::string playerSkins;  // the stored "PlayerSkins" JSON value
    std::vector<std::pair<TypeSkin, std::string>> expected;
  } cases[] = {
      {"emptied eye", R"({"Body": "BodyGold", "Eye": "", "Face": "FaceBeard", "Tail": "TailFox"})",
       {{TypeSkin::Body, "BodyGold"}, {TypeSkin::Eye, "DefaultEye"}, {TypeSkin::Face, "FaceBeard"}, {TypeSkin::Tail, "TailFox"}}},
      {"empty map", "{}", {{TypeSkin::Body, "DefaultBody"}, {TypeSkin::Eye, "DefaultEye"}, {TypeSkin::Face, "DefaultFace"}}},
      {"null map", "null", {{TypeSkin::Body, "DefaultBody"}, {TypeSkin::Eye, "DefaultEye"}, {TypeSkin::Face, "DefaultFace"}}},
      {"missing face", R"({"Tail": "TailFox", "Eye": "EyeStar", "Body": "DefaultBody"})",
       {{TypeSkin::Tail, "TailFox"}, {TypeSkin::Eye, "EyeStar"}, {TypeSkin::Body, "DefaultBody"}, {TypeSkin::Face, "DefaultFace"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the previous case stored, so each case starts from its own record alone.
    store = CountingStore();
    // The record is stored as a JSON text inside the envelope's JSON, hence the two dumps. The
    // ordered type keeps members as written, which the expected order relies on. No record of open
    // skins is stored, yet worn ones such as BodyGold are kept.
    const nlohmann::ordered_json record = {{"PlayerSkins", nlohmann::ordered_json::parse(c.playerSkins)}};
    const nlohmann::ordered_json envelope = {{"SaveDatas", {{"PlayerSaveData", record.dump()}}}};
    store.SetString("SaveDatas", envelope.dump());
    auto world = Start();
    EXPECT_EQ(Worn(*world), c.expected);
    for (const auto& id : world->player.PlayerSkins()) EXPECT_FALSE(id.empty());
  }
}

TEST_F(PlayerManagerTest, RequiredPartsCannotBeTakenOffAndOptionalOnesCan) {
  auto world = Start();
  world->skins.TryOpenSkin("TailFox");
  world->player.SetSkin("TailFox");
  // Writes out the start-up changes and the tail first, so that the count taken next moves only
  // for what follows.
  world->save.Tick();
  const int before = store.transactions;

  EXPECT_FALSE(world->player.IsCanUndress(TypeSkin::Body));
  world->player.Undress(TypeSkin::Body);
  world->player.Undress(TypeSkin::Head);  // not worn
  world->save.Tick();
  // A refused request and one for a part that isn't worn must not even cause a write.
  EXPECT_EQ(store.transactions, before);
  EXPECT_EQ(world->player.GetSkinId(TypeSkin::Body), "DefaultBody");

  EXPECT_TRUE(world->player.IsCanUndress(TypeSkin::Tail));
  world->player.Undress(TypeSkin::Tail);
  EXPECT_FALSE(world->player.ExistsSkinType(TypeSkin::Tail));
  EXPECT_EQ(world->player.GetSkinId(TypeSkin::Tail), "");
  world->save.Tick();
  // A real change costs exactly one transaction, and the skin that was taken off is still owned.
  EXPECT_EQ(store.transactions, before + 1);
  EXPECT_TRUE(world->skins.IsSkinOpen("TailFox"));
}

// Wearing a skin that isn't open logs an error and leaves the part bare; it doesn't open the skin.
TEST_F(PlayerManagerTest, WearingNeedsOwnershipAndReplacesThePartsSkin) {
  auto world = Start();
  world->player.SetSkin("HeadCrown");
  EXPECT_EQ(log.Count(LogLevel::Error, "Skin HeadCrown isn't open!!!"), 1u);
  EXPECT_FALSE(world->player.ExistsSkinType(TypeSkin::Head));

  world->skins.TryOpenSkin("HeadCap");
  world->skins.TryOpenSkin("HeadCrown");
  world->player.SetSkin("HeadCap");
  world->player.SetSkin("HeadCrown");
  EXPECT_EQ(world->player.GetSkinId(TypeSkin::Head), "HeadCrown");
  EXPECT_TRUE(world->player.IsSkinActive("HeadCrown"));
  EXPECT_FALSE(world->player.IsSkinActive("HeadCap"));
  EXPECT_TRUE(world->skins.IsSkinOpen("HeadCap"));
  // Four ids, not five: the crown took the cap's place because a part holds one skin.
  EXPECT_EQ(world->player.PlayerSkins(),
            (std::vector<std::string>{"DefaultBody", "DefaultEye", "DefaultFace", "HeadCrown"}));
}

}  // namespace
