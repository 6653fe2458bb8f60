// When the shop draws its offers, what it draws, and its timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ShopRig.h"

namespace Kelvash::Shop::test {
namespace {

using std::chrono::milliseconds;

// Three frames with an unvalidated clock must leave no trace: no event, a zero TimeUpdate and
// empty lists. The first validated frame fills the shop and starts the period at the exact clock
// reading, quarter second included, not at a rounded hour.
TEST(ShopRefresh, NothingHappensUntilTheClockIsValidatedThenTheFirstFillStartsThePeriod) {
  ShopRig rig;
  rig.Clock.Validated = false;
  rig.Start();
  for (int i = 0; i < 3; ++i) rig.Frame();
  EXPECT_EQ(rig.Listener.updates, 0);
  EXPECT_TRUE(rig.Listener.times.empty());
  EXPECT_TRUE(rig.Record().TimeUpdate.IsZero());
  EXPECT_TRUE(rig.Shop.PartSkins().empty());

  rig.Clock.Validated = true;
  rig.Clock.Now = Day(12, 0, 0, 0.25);
  rig.Frame();
  EXPECT_EQ(rig.Listener.updates, 1);
  EXPECT_TRUE(rig.Listener.times.empty()) << "no timer in the frame of the first fill";
  EXPECT_EQ(rig.Record().TimeUpdate, Day(12, 0, 0, 0.25));
  EXPECT_EQ(rig.Shop.PartSkins().size(), 3u);
  EXPECT_EQ(rig.Shop.DiscountPartSkins().size(), 2u);
  EXPECT_EQ(rig.Shop.FullSetSkins().size(), 2u);
  // Frame() ticks the save after the shop, so the record of the first fill is already in the store
  // within the same frame.
  EXPECT_NE(rig.Store.GetString("SaveDatas").find("ShopSaveData"), std::string::npos);

  // The clock has not moved since the fill, so the first announced time is the whole 3600 s
  // cooldown.
  rig.Frame();
  ASSERT_EQ(rig.Listener.times.size(), 1u);
  EXPECT_EQ(rig.Listener.times[0], std::chrono::hours(1));
}

// The steps run in order on one rig, each building on the period the step before left behind. With
// a start at 12:00 the period ends at 13:00. At 13:00:01.2 the remaining time is -1200 ms, which
// is below -1000 ms, so the shop refreshes. The new start is 13:00, not 13:00:01.2, which is why
// the next step at 13:00:01.3 announces 3600000 - 1300 ms.
TEST(ShopRefresh, TheRefreshWaitsOneSecondPastThePeriodAndKeepsTheGrid) {
  ShopRig rig;
  rig.Start();
  rig.Frame();  // first fill at 12:00
  struct Step {
    DateTime now;
    milliseconds announced;
    bool refreshed;
    DateTime periodStart;
  };
  const Step steps[] = {
      {Day(12, 59, 59, 0.5), milliseconds(500), false, Day(12)},
      {Day(13, 0, 0, 0.5), milliseconds(-500), false, Day(12)},
      {Day(13, 0, 1), milliseconds(-1000), false, Day(12)},  // exactly -1 s is not yet past it
      {Day(13, 0, 1, 0.2), milliseconds(-1200), true, Day(13)},
      {Day(13, 0, 1, 0.3), milliseconds(3600000 - 1300), false, Day(13)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(Save::DateTimeText::Format(s.now));
    const int updatesBefore = rig.Listener.updates;
    rig.Clock.Now = s.now;
    // Emptied for each step, so that the size check proves one announcement per frame. In the
    // refreshing frame that one is still the old period's negative remainder.
    rig.Listener.times.clear();
    rig.Frame();
    ASSERT_EQ(rig.Listener.times.size(), 1u);
    EXPECT_EQ(rig.Listener.times[0], s.announced);
    EXPECT_EQ(rig.Listener.updates - updatesBefore, s.refreshed ? 1 : 0);
    EXPECT_EQ(rig.Record().TimeUpdate, s.periodStart);
  }
}

// The rig keeps running; the jump of the clock stands in for the time the game was closed. From
// 12:00 to 17:45 five hourly periods end, yet there must be one update event and a start of 17:00.
// The one-second case has to pass over more than 315 million periods in a single frame.
TEST(ShopRefresh, OneRefreshCatchesUpWithEveryPeriodMissedWhileClosed) {
  struct Case {
    const char* name;
    float cooldown;
    DateTime reopened;
    DateTime periodStart;
  };
  DateTime tenYearsOn;
  DateTime::TryFromFields(2036, 3, 1, 12, 0, 0, 0, Save::DateTimeKind::Utc, tenYearsOn);
  const Case cases[] = {
      {"ClosedFrom1230To1745", 3600, Day(17, 45), Day(17)},
      {"ReopenedRightOnTheGrid", 3600, Day(17, 0, 1, 0.5), Day(17)},
      {"TenYearsOfOneSecondPeriods", 1, tenYearsOn.AddSeconds(0.5), tenYearsOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopConfig config = TestShopConfig();
    config.CooldownUpdateSkin = c.cooldown;
    ShopRig rig(config);
    rig.Start();
    rig.Frame();  // first fill at 12:00
    rig.Clock.Now = Day(12, 30);
    rig.Frame();
    // Taken after the 12:30 frame, because with a one-second cooldown that frame refreshes too and
    // must not be counted.
    const int updatesBefore = rig.Listener.updates;

    rig.Clock.Now = c.reopened;
    rig.Frame();
    EXPECT_EQ(rig.Listener.updates - updatesBefore, 1);
    EXPECT_EQ(rig.Record().TimeUpdate, c.periodStart);
    rig.Frame();
    EXPECT_EQ(rig.Listener.updates - updatesBefore, 1) << "caught up: the next period has not ended";
  }
}

TEST(ShopRefresh, NoSkinIsOfferedTwiceAndEveryOfferIsUnowned) {
  ShopRig rig;
  rig.Start();
  // Exactly the CostPartSkin of one single offer, given before the purchase below.
  rig.Give(100);
  rig.Frame();
  rig.Shop.BuySkin(rig.Shop.PartSkins().at(0));
  for (int round = 0; round < 20; ++round) {
    // Two seconds more than the period, so each round gets past the one-second wait and draws
    // again.
    rig.Clock.Now = rig.Clock.Now.AddSeconds(3602);
    rig.Frame();
    const std::vector<std::string> listed = rig.Listed();
    // Listed() includes the parts inside the sets, so a skin shared between a set and a single
    // offer also makes the set smaller than the list.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
    for (const std::string& id : listed) EXPECT_FALSE(rig.Services.skins.IsSkinOpen(id)) << id;
    for (const FullSetSkin& set : rig.Shop.FullSetSkins()) {
      ASSERT_EQ(set.PartSkins.size(), 6u);
      const Skins::TypeSkin order[] = {Skins::TypeSkin::Body, Skins::TypeSkin::Bodypart, Skins::TypeSkin::Eye,
                                       Skins::TypeSkin::Face, Skins::TypeSkin::Head,     Skins::TypeSkin::Tail};
      for (size_t i = 0; i < 6; ++i) EXPECT_EQ(rig.Services.skins.GetSkinType(set.PartSkins[i]), order[i]);
      EXPECT_FALSE(set.IsBuy);
    }
    EXPECT_NE(rig.Shop.FullSetSkins().at(0).Id, rig.Shop.FullSetSkins().at(1).Id);
  }
}

// A set needs one skin of each of the six parts, so the scarcest part limits the number of sets.
// The counts hold only if single offers take no Tail that a set needs.
TEST(ShopRefresh, FullSetsStopWhenAPartRunsOutWhileSingleOffersGoOn) {
  struct Case {
    const char* name;
    int tails;
    int countFull;
    size_t expectedSets;
  };
  const Case cases[] = {
      {"FourTailsForFiveSets", 4, 5, 4},
      {"NoTailAtAll", 0, 5, 0},
      {"MoreTailsThanSets", 6, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopConfig config = TestShopConfig();
    config.CountFullSkin = c.countFull;
    ShopRig rig(config, ShopCatalogue(6, c.tails));
    rig.Start();
    rig.Frame();
    EXPECT_EQ(rig.Shop.FullSetSkins().size(), c.expectedSets);
    EXPECT_EQ(rig.Shop.PartSkins().size(), 3u);
    EXPECT_EQ(rig.Shop.DiscountPartSkins().size(), 2u);
    // True only in the last case, where two sets leave four of the six tails over.
    EXPECT_EQ(rig.Shop.ExistFullSetNotBuy(), c.expectedSets < static_cast<size_t>(c.tails));
  }
}

// The standard list is served before the discount list: it asks for four, takes all three
// candidates, and the two discount places stay empty.
TEST(ShopRefresh, FourStandardOffersFromThreeCandidatesLeaveNoneForTheDiscount) {
  ShopConfig config = TestShopConfig();
  config.CountPartSkin = 4;
  // Only the owned defaults and three more skins, none a Tail: no set can be drawn.
  ShopRig small(config, [] {
    Skins::SkinsConfig catalogue = ShopCatalogue(0, 0);
    for (const char* id : {"HeadA", "HeadB", "EyeC"}) {
      Skins::StringSkinData skin;
      skin.IdSkin = id;
      // The first letter of the id decides the part: HeadA and HeadB become Head, EyeC becomes
      // Eye.
      skin.SkinType = id[0] == 'H' ? Skins::TypeSkin::Head : Skins::TypeSkin::Eye;
      catalogue.StringSkins.push_back(skin);
    }
    return catalogue;
  }());
  small.Start();
  small.Frame();
  EXPECT_TRUE(small.Shop.FullSetSkins().empty());
  EXPECT_EQ(small.Shop.PartSkins().size(), 3u);
  EXPECT_TRUE(small.Shop.DiscountPartSkins().empty());
}

TEST(ShopRefresh, OffersAndThePeriodSurviveARestart) {
  ShopRig rig;
  rig.Start();
  rig.Frame();
  const std::vector<std::string> listed = rig.Listed();
  const DateTime periodStart = rig.Record().TimeUpdate;

  // A second set of services on the same store plays the restarted game. It has no ShopManager, so
  // what it holds can only come from the saved record, not from a new draw.
  progression_test::ProgressionServices again(rig.Store, ShopCatalogue(), ShopRecords());
  again.Initialize();
  const ShopSaveData& stored = *again.save.GetSaveData<ShopSaveData>();
  EXPECT_EQ(stored.PartSkins, rig.Shop.PartSkins());
  EXPECT_EQ(stored.DiscountPartSkins, rig.Shop.DiscountPartSkins());
  ASSERT_EQ(stored.FullSetSkins.size(), 2u);
  EXPECT_EQ(stored.FullSetSkins[1].PartSkins, rig.Shop.FullSetSkins()[1].PartSkins);
  EXPECT_EQ(stored.TimeUpdate, periodStart);
}

}  // namespace
}  // namespace Kelvash::Shop::test
