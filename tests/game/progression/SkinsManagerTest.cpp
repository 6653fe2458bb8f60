/*
 * Exercises the skin services on a small catalogue: opening skins, queries, list order, random
 * looks, sorting and the parsing of the catalogue. The fixture brings the services to a quiet
 * state after start-up, so what a test sees in the listener, the log or the save request comes
 * from its own calls. Sorting and parsing need no services and run as plain tests.
 */
#include <gtest/gtest.h>

#include <map>

#include "ProgressionServices.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Random.h"
#include "game/progression/skins/SkinSorting.h"

namespace {

using engine::LogLevel;
using Kelvash::Skins::BaseSkinData;
using Kelvash::Skins::SkinsConfig;
using Kelvash::Skins::StringSkinData;
using Kelvash::Skins::TypeRaritySkin;
using Kelvash::Skins::TypeSkin;
using progression_test::CountingStore;
using progression_test::ProgressionServices;

// Turns catalogue pointers into ids, so that lists compare by content and failures print readable
// names. Each pointer is dereferenced, so none may be null.
std::vector<std::string> Ids(const std::vector<const BaseSkinData*>& skins) {
  std::vector<std::string> ids;
  for (const auto* skin : skins) ids.push_back(skin->IdSkin);
  return ids;
}

// SetUp() ticks the save once and clears the listener and the log. Without that, writes, events
// and messages from start-up would be mixed with those a test counts.
class SkinsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Initialize();
    world.save.Tick();
    world.listener.openedSkins.clear();
    log.Clear();
  }

  progression_test::FakeLanguages languages;
  CountingStore store;
  // Takes the store by reference and must therefore be declared after it.
  ProgressionServices world{store};
  engine::LogCapture log;
};

TEST_F(SkinsManagerTest, OpeningANewSkinOwnsItOnceAnnouncesItAndRequestsAWrite) {
  world.skins.TryOpenSkin("HeadCap");
  EXPECT_TRUE(world.skins.IsSkinOpen("HeadCap"));
  // Three skins are owned from the start, and HeadCap makes four.
  EXPECT_EQ(world.skins.GetAllOpenSkinId().size(), 4u);
  EXPECT_EQ(world.listener.openedSkins, std::vector<std::string>{"HeadCap"});
  EXPECT_TRUE(world.save.IsNeedSave());
  // Uses up the pending write request, so that IsNeedSave() below speaks only about the second
  // attempt.
  world.save.Tick();

  world.skins.TryOpenSkin("HeadCap");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Skin is already open!!!"), 1u);
  EXPECT_EQ(world.skins.GetAllOpenSkinId().size(), 4u);
  EXPECT_EQ(world.listener.openedSkins.size(), 1u);
  EXPECT_FALSE(world.save.IsNeedSave());
}

TEST_F(SkinsManagerTest, OpeningAnIdentifierOutsideTheCatalogueIsRefused) {
  // The last id differs from HeadCap only in case: ids are matched exactly.
  for (const char* id : {"", "NoSuchSkin", "headcap"}) {
    SCOPED_TRACE(id);
    log.Clear();
    world.skins.TryOpenSkin(id);
    EXPECT_EQ(log.Count(LogLevel::Error, "Skin isn't exist!!!"), 1u);
    EXPECT_TRUE(world.listener.openedSkins.empty());
    EXPECT_FALSE(world.save.IsNeedSave());
  }
}

TEST_F(SkinsManagerTest, QueriesAnswerFromTheCatalogueAndNeutralSubstitutesAreNeverNull) {
  EXPECT_EQ(world.skins.GetSkinData(""), nullptr);
  EXPECT_EQ(world.skins.GetSkinData("NoSuchSkin"), nullptr);
  EXPECT_EQ(world.skins.GetSkinType("NoSuchSkin"), TypeSkin::None);
  EXPECT_FALSE(world.skins.ExistsSkin("NoSuchSkin"));
  EXPECT_EQ(world.skins.GetSkinType("TailFox"), TypeSkin::Tail);
  // An assertion, because the next line dereferences the result.
  ASSERT_NE(world.skins.GetSkinData<StringSkinData>("TailFox"), nullptr);
  EXPECT_EQ(world.skins.GetSkinData<StringSkinData>("TailFox")->NameObj, "Tail_Fox");

  // The test catalogue describes Rare but not Premium. The substitute keeps the rarity that was
  // asked for, with an empty name and plain white.
  const auto premium = world.skins.GetTypeRaritySkinInfo(TypeRaritySkin::Premium);
  EXPECT_EQ(premium.TypeRaritySkin, TypeRaritySkin::Premium);
  EXPECT_EQ(premium.Name, "");
  EXPECT_EQ(premium.Color, engine::Vec4(1, 1, 1, 1));
  const auto rare = world.skins.GetTypeRaritySkinInfo(TypeRaritySkin::Rare);
  EXPECT_EQ(rare.Name, "Rarity.Rare");
  EXPECT_EQ(rare.Color, engine::Vec4(0, 0, 1, 1));

  EXPECT_EQ(world.skins.GetEmptySkin(TypeSkin::Head).PreviewImage, "skins/TakeOff");
  // Tail has no take-off entry, unlike Head above. The substitute carries the requested part,
  // Common rarity and empty texts, so callers can use it without a check.
  const BaseSkinData tail = world.skins.GetEmptySkin(TypeSkin::Tail);
  EXPECT_EQ(tail.SkinType, TypeSkin::Tail);
  EXPECT_EQ(tail.IdSkin, "");
  EXPECT_EQ(tail.RaritySkin, TypeRaritySkin::Common);
  EXPECT_EQ(tail.PreviewImage, "");
}

TEST_F(SkinsManagerTest, ListsFollowCatalogueOrderAndOwnership) {
  EXPECT_EQ(Ids(world.skins.GetSkins(TypeSkin::Head)), (std::vector<std::string>{"HeadCap", "HeadCrown"}));
  // The owned default body is left out, which leaves BodyGold.
  EXPECT_EQ(Ids(world.skins.GetCloseSkins(TypeSkin::Body)), std::vector<std::string>{"BodyGold"});
  EXPECT_EQ(Ids(world.skins.GetAllCloseSkin()),
            (std::vector<std::string>{"BodyGold", "EyeStar", "FaceBeard", "HeadCap", "HeadCrown", "BodypartCape", "TailFox"}));
  // The list is fetched once, before the first skin is opened, so the loop walks all seven closed
  // skins. At every step at least the current one is still closed, and IsAllSkinsOpen() must stay
  // false until the loop is done.
  for (const auto* skin : world.skins.GetAllCloseSkin()) {
    EXPECT_FALSE(world.skins.IsAllSkinsOpen());
    world.skins.TryOpenSkin(skin->IdSkin);
  }
  EXPECT_TRUE(world.skins.IsAllSkinsOpen());
  EXPECT_TRUE(world.skins.GetAllCloseSkin().empty());
}

TEST_F(SkinsManagerTest, EveryCatalogueEntryMustBeOwnedForAllSkinsToBeOpenWhateverElseIsOwned) {
  // Written straight into the record, because TryOpenSkin() refuses ids outside the catalogue. A
  // save can hold such ids, and they must not count towards owning everything.
  auto* record = world.save.GetSaveData<Kelvash::Skins::SkinsSaveData>();
  record->OpenSkin("RetiredSkin");
  record->OpenSkin("AnotherRetiredSkin");
  EXPECT_FALSE(world.skins.IsAllSkinsOpen());

  // Built by default construction, since FromJson() refuses a catalogue without skins. With
  // nothing to own, everything counts as open.
  SkinsConfig empty;
  Kelvash::Skins::SkinsManager none(world.bus, world.save, empty);
  none.Initialize();
  EXPECT_TRUE(none.IsAllSkinsOpen());
}

TEST_F(SkinsManagerTest, RandomLooksAlwaysHaveBodyEyeAndFaceAndEachOptionalPartAboutOneTimeInFive) {
  // A fixed seed gives the same draws on every run, so the share check below cannot fail by chance
  // from one run to the next.
  engine::Random::InitState(1234);
  std::map<TypeSkin, int> optional;
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    const std::vector<std::string> look = world.skins.GetRandomSkin();
    // Assertions, since the first three entries are indexed next. Three required parts plus at
    // most three optional ones give the range 3 to 6.
    ASSERT_GE(look.size(), 3u);
    ASSERT_LE(look.size(), 6u);
    EXPECT_EQ(world.skins.GetSkinType(look[0]), TypeSkin::Body);
    EXPECT_EQ(world.skins.GetSkinType(look[1]), TypeSkin::Eye);
    EXPECT_EQ(world.skins.GetSkinType(look[2]), TypeSkin::Face);
    // Below the lowest rank, so Head with rank 0 passes as the first optional part.
    int lastRank = -1;
    for (size_t k = 3; k < look.size(); ++k) {
      const TypeSkin type = world.skins.GetSkinType(look[k]);
      // Ranks must strictly rise, which rules out a wrong order and a repeated part in one check.
      // A part that is not optional gets 9 and ends the test.
      const int rank = type == TypeSkin::Head ? 0 : type == TypeSkin::Bodypart ? 1 : type == TypeSkin::Tail ? 2 : 9;
      ASSERT_LT(rank, 9) << look[k];
      EXPECT_GT(rank, lastRank);  // Head, Bodypart, Tail order, each at most once
      lastRank = rank;
      ++optional[type];
    }
  }
  // One in five of 5000 draws is 1000 per part; the limits allow 750 to 1250, both excluded.
  for (TypeSkin type : {TypeSkin::Head, TypeSkin::Bodypart, TypeSkin::Tail}) {
    EXPECT_GT(optional[type], draws * 15 / 100);
    EXPECT_LT(optional[type], draws * 25 / 100);
  }
}

// The list starts as Legendary, Common, Rare, so sorting has to move entries. The common skin
// never sets its rarity and relies on the default. CompareTo(nullptr) is -1, which puts a skin
// before a missing one.
TEST(SkinSortingTest, SortingByRarityPutsTheMostCommonFirst) {
  StringSkinData legendary, common, rare;
  legendary.IdSkin = "L";
  legendary.RaritySkin = TypeRaritySkin::Legendary;
  common.IdSkin = "C";
  rare.IdSkin = "R";
  rare.RaritySkin = TypeRaritySkin::Rare;
  std::vector<const BaseSkinData*> list{&legendary, &common, &rare};
  Kelvash::Skins::SortByRarity(list);
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"C", "R", "L"}));
  EXPECT_EQ(common.CompareTo(nullptr), -1);
  EXPECT_EQ(common.CompareTo(&rare), -1);
  EXPECT_EQ(legendary.CompareTo(&rare), 1);
  EXPECT_EQ(rare.CompareTo(&rare), 0);
}

TEST(SkinsConfigTest, CatalogueMistakesAreContentErrorsNamingTheMember) {
  // Each text holds one mistake and is otherwise complete, so the error can only be about that
  // member. The path counts array entries from 0: in ["Body", 3] the number is
  // /RequiredSkinTypes/1.
  struct Case {
    const char* json;
    const char* path;
  } cases[] = {
      {R"([])", "must be an object"},
      {R"({"RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": []})", "/StringSkins"},
      {R"({"StringSkins": [{"SkinType": "Body", "NameObj": "B"}], "RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": []})",
       "/StringSkins/0/IdSkin"},
      {R"({"StringSkins": [{"IdSkin": "X", "SkinType": "Wing", "NameObj": "B"}], "RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": []})",
       "/StringSkins/0/SkinType"},
      {R"({"StringSkins": [{"IdSkin": "X", "SkinType": "Body"}], "RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": []})",
       "/StringSkins/0/NameObj"},
      {R"({"StringSkins": [], "RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": []})",
       "/StringSkins: the catalogue needs at least one skin"},
      {R"({"StringSkins": [{"IdSkin": "X", "SkinType": "Body", "NameObj": "B"}], "RequiredSkinTypes": ["Body", 3], "EmptySkins": [], "TypeRaritySkinInfos": []})",
       "/RequiredSkinTypes/1"},
      {R"({"StringSkins": [{"IdSkin": "X", "SkinType": "Body", "NameObj": "B"}], "RequiredSkinTypes": [], "EmptySkins": [{"IdSkin": "X", "SkinType": "Head"}], "TypeRaritySkinInfos": []})",
       "/EmptySkins/0/IdSkin"},
      {R"({"StringSkins": [{"IdSkin": "X", "SkinType": "Body", "NameObj": "B"}], "RequiredSkinTypes": [], "EmptySkins": [], "TypeRaritySkinInfos": [{"TypeRaritySkin": "Rare", "Name": "N", "Color": [2, 0, 0]}]})",
       "/TypeRaritySkinInfos/0/Color"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      SkinsConfig::FromJson(nlohmann::json::parse(c.json), "test.json");
      // Reached only when FromJson() did not throw. Another exception type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      // Looks for the path anywhere in the message, so the wording around it may change freely.
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
