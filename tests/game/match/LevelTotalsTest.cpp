// Level totals: who gets the credit for a bot's death, and the payout.
#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "game/character/ability/AttackAbility.h"
#include "game/level/match/LevelTotalsConfig.h"
#include "game/level/match/LevelTotalsManager.h"
#include "game/progression/currency/CurrencyManager.h"
#include "tests/game/match/MatchFixture.h"

namespace match_tests {
namespace {

using Kelvash::LevelTotals::LevelTotalsConfig;

// Checks how kills, weapon and place turn into soft money once a match has ended. Hurt and Kill
// set the source of the damage, which decides who gets the credit, and a null source stands for
// the arena. The end event comes at once but the payout follows three frames later, so the balance
// is noted beforehand and compared after stepping. The expected sums rest on the rewards set in
// the fixture: 100, 50 and 20 by place, 10 for a kill and 5 for the weapon.
TEST_F(MatchTest, AWinWithTwoEliminationsAndOneWeaponPaysPlaceKillsAndWeaponThreeFramesLater) {
  LoadLevel({.startPositions = 3});
  PlayUntilStart();
  ASSERT_NE(Totals(), nullptr);
  // The weapon is changed before the first kill, so both kills are made while it is held.
  Player()->GetAbility<ka::AttackAbility>()->SetWeapon("Glove02");
  const int32_t before = Currency().SoftMoney();
  const std::vector<CharacterUnit*> bots = Bots();
  // One punched out; one hit by the player and then fallen into the kill zone.
  Kill(*bots[0], Player());
  Hurt(*bots[1], Player(), 10.0f);
  world.Step(20);
  // The killing blow has no source, so the credit must come from the player's earlier hit.
  Kill(*bots[1], nullptr);
  ASSERT_EQ(ends.size(), 1u);
  // Two frames are still too early; the third one pays.
  world.Step(2);
  EXPECT_FALSE(Totals()->IsFinish());
  EXPECT_EQ(Currency().SoftMoney(), before);
  world.Step(1);
  EXPECT_TRUE(Totals()->IsFinish());
  const auto reward = Totals()->GetReward();
  EXPECT_EQ(reward.Place, 0);
  EXPECT_EQ(reward.CountKills, 2);
  EXPECT_EQ(reward.RewardPlace, 100);
  EXPECT_EQ(reward.RewardKills, 20);
  EXPECT_EQ(reward.RewardWeapon, 5);
  EXPECT_EQ(reward.IdWeapon, "Glove02");
  // Place, kills and weapon add up to 100 + 2 * 10 + 5 = 125.
  EXPECT_EQ(Currency().SoftMoney() - before, 125);
}

TEST_F(MatchTest, ALossPastTheEndOfThePlaceListTakesItsLastEntry) {
  LoadLevel({.startPositions = 7});
  PlayUntilStart();
  ASSERT_EQ(Bots().size(), 6u);
  const int32_t before = Currency().SoftMoney();
  Kill(*Player(), Bots()[0]);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].Place, 7);
  world.Step(3);
  const auto reward = Totals()->GetReward();
  // The event counts a loser's place from one and the reward from zero, so 7 becomes 6. That is
  // past the three entries of the list, and the last one, 20, is taken.
  EXPECT_EQ(reward.Place, 6);
  EXPECT_EQ(reward.RewardPlace, 20);
  EXPECT_EQ(reward.IdWeapon, "Glove01") << "no bot died: the weapon worn";
  EXPECT_EQ(Currency().SoftMoney() - before, 20);
}

TEST_F(MatchTest, ABotKilledByABotOrByTheArenaCountsForNobodyButStillCountsForTheHeldWeapon) {
  LoadLevel({.startPositions = 4});
  PlayUntilStart();
  const std::vector<CharacterUnit*> bots = Bots();
  Kill(*bots[0], bots[1]);
  // A bot hit by another bot, then by the arena: the last fighter to hit it is a bot.
  Hurt(*bots[2], bots[1], 10.0f);
  world.Step(20);
  Kill(*bots[2], nullptr);
  // One bot and the player are still alive, so this reads the totals of a match in progress.
  EXPECT_EQ(Totals()->GetReward().CountKills, 0);
  EXPECT_EQ(Totals()->GetMostKillWeanpoint(), "Glove01");
}

TEST_F(MatchTest, ThePayoutDoesNotOutliveTheLevel) {
  LoadLevel({.startPositions = 2});
  PlayUntilStart();
  const int32_t before = Currency().SoftMoney();
  Kill(*Bots()[0], Player());
  ASSERT_EQ(ends.size(), 1u);
  // One of the three frames before the payout passes, then the level goes. The five frames below
  // run past the moment when the money would have come.
  world.Step(1);
  world.Scenes().UnloadScene(*world.Scenes().GetActiveScene());
  world.Step(5);
  EXPECT_EQ(Currency().SoftMoney(), before);
}

TEST(LevelTotalsConfigLoad, RefusesAnEmptyPlaceListAndNegativeRewards) {
  // A valid record is loaded first, so the refusals below can be put down to what each text
  // changes.
  const LevelTotalsConfig ok = LevelTotalsConfig::FromJson(
      nlohmann::json::parse(R"({"CountSoftPlaces": [100, 50, 20], "CountSoftKill": 10, "CountSoftWeapon": 5})"), "t");
  EXPECT_EQ(ok.CountSoftPlaces.size(), 3u);
  // In order: an empty list, no list, a negative reward and a place that is not a number.
  for (const char* text : {R"({"CountSoftPlaces": [], "CountSoftKill": 10, "CountSoftWeapon": 5})",
                           R"({"CountSoftKill": 10, "CountSoftWeapon": 5})",
                           R"({"CountSoftPlaces": [100], "CountSoftKill": -1, "CountSoftWeapon": 5})",
                           R"({"CountSoftPlaces": [100, "x"], "CountSoftKill": 1, "CountSoftWeapon": 5})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(LevelTotalsConfig::FromJson(nlohmann::json::parse(text), "t"), engine::ContentError);
  }
}

}  // namespace
}  // namespace match_tests
