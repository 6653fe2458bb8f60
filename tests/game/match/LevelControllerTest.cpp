// The match driver: spawning, the hand-over, and the deaths that decide a match.
#include <algorithm>

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "game/character/PlayerController.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/level/match/LevelTotalsManager.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/character/bot/BotMoveAbility.h"
#include "tests/game/match/MatchFixture.h"

namespace match_tests {
namespace {

using Kelvash::Character::Bot::BotMoveAbility;

// Plays short matches through the level controller and checks who is spawned, when control is
// handed over and which death ends the match. LoadLevel builds a level with the wanted number of
// start positions, PlayUntilStart steps to the hand-over, and Kill then decides the outcome. The
// start and end events collected by the fixture are the main evidence, so a second end event would
// show as a longer list. Time is stepped to just before and just after a limit where a delay
// matters.
TEST_F(MatchTest, ThreeStartPositionsGiveTwoBotsEachTargetingTheOtherBotAndThePlayer) {
  // Up to 20 fighters are allowed, but three start positions hold just the player and two bots.
  LoadLevel({.startPositions = 3, .maxChar = 20});
  world.StepSeconds(1.9f);
  EXPECT_TRUE(Controller().Spawned().empty()) << "nobody before 2 s";
  PlayUntilStart();
  EXPECT_EQ(gameStarts, 1);
  const std::vector<CharacterUnit*> bots = Bots();
  ASSERT_EQ(bots.size(), 2u);
  for (size_t i = 0; i < bots.size(); ++i) {
    auto* mind = bots[i]->GetAbility<BotMoveAbility>();
    ASSERT_NE(mind, nullptr);
    std::vector<CharacterUnit*> targets = mind->TargetCharacters();
    // Both lists are sorted because the order of the targets does not matter, only who is in them.
    std::sort(targets.begin(), targets.end());
    // With two bots, 1 - i is the index of the other one.
    std::vector<CharacterUnit*> expected{Player(), bots[1 - i]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(targets, expected);
  }
  EXPECT_EQ(Player()->GetAbility<BotMoveAbility>(), nullptr) << "the player's fighter has no bot mind";
  EXPECT_NE(Player()->GetAbility<ka::PlayerAbility>(), nullptr);
}

TEST_F(MatchTest, ElevenFightersAppearInThreeFramesOfAtMostFive) {
  // Here the fighter limit is the smaller number: 11 of the 20 positions are used.
  LoadLevel({.startPositions = 20, .maxChar = 11});
  std::vector<size_t> perFrame;
  for (int i = 0; i < 200 && !Controller().IsStarted(); ++i) {
    const size_t before = Controller().Spawned().size();
    world.Step();
    // Frames in which nobody appears are left out, so the list holds batch sizes alone: 5 + 5 + 1
    // = 11.
    if (Controller().Spawned().size() != before) perFrame.push_back(Controller().Spawned().size() - before);
  }
  EXPECT_EQ(perFrame, (std::vector<size_t>{5, 5, 1}));
  EXPECT_EQ(Bots().size(), 10u);
}

TEST_F(MatchTest, KillingTheOnlyBotWinsWithPlaceZeroAndSwitchesItOffAfterTimeDead) {
  LoadLevel({.startPositions = 2});
  PlayUntilStart();
  ASSERT_EQ(Bots().size(), 1u);
  CharacterUnit* bot = Bots()[0];
  Kill(*bot, Player());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].IsPlayerWin);
  EXPECT_EQ(ends[0].Place, 0);
  EXPECT_TRUE(Controller().IsFinish());
  EXPECT_FALSE(Controller().PlayerController->GetGameObject().ActiveInHierarchy()) << "controls hidden";
  // The bot must still be there at 3.4 s and be gone at 3.6 s.
  world.StepSeconds(3.4f);
  EXPECT_TRUE(bot->GetGameObject().ActiveInHierarchy());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(bot->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "You Win!!!"), 1u);
}

TEST_F(MatchTest, ThePlayerDyingWithThreeBotsAliveLosesWithPlaceFourAndLaterDeathsAreIgnored) {
  LoadLevel({.startPositions = 4});
  PlayUntilStart();
  ASSERT_EQ(Bots().size(), 3u);
  const std::vector<CharacterUnit*> bots = Bots();
  Kill(*Player(), nullptr);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].IsPlayerWin);
  // The place is the number of bots still alive plus one, 3 + 1 = 4.
  EXPECT_EQ(ends[0].Place, 4);
  for (CharacterUnit* bot : bots) Kill(*bot, nullptr);
  // Longer than the 3.6 s after which a bot killed in a running match is gone, so bots still
  // active here show that their deaths were not handled.
  world.StepSeconds(4.0f);
  EXPECT_EQ(ends.size(), 1u);
  for (CharacterUnit* bot : bots) EXPECT_TRUE(bot->GetGameObject().ActiveInHierarchy()) << "stays on the arena";
  EXPECT_FALSE(Player()->GetGameObject().ActiveInHierarchy());
}

TEST_F(MatchTest, AMatchDecidedWhileFightersAreSpawningStaysDecidedAndSkipsTheHandOver) {
  LoadLevel({.startPositions = 12, .maxChar = 12});
  // Stops as soon as the first batch is there. Twelve fighters do not fit into one batch of five,
  // so the player dies while others are still to come.
  for (int i = 0; i < 200 && Controller().Spawned().empty(); ++i) world.Step();
  ASSERT_NE(Player(), nullptr);
  Kill(*Player(), nullptr);
  ASSERT_EQ(ends.size(), 1u);
  world.StepSeconds(1.0f);
  EXPECT_EQ(ends.size(), 1u) << "one GameEndEvent per match";
  EXPECT_EQ(gameStarts, 0);
  EXPECT_FALSE(Controller().IsStarted());
  world.StepSeconds(0.2f);
  ASSERT_NE(Totals(), nullptr);
  EXPECT_TRUE(Totals()->IsFinish());
  // The whole balance is compared with one reward, so a second payout would break the equality.
  EXPECT_EQ(Currency().SoftMoney(), Totals()->PaidReward()) << "paid once";
}

TEST_F(MatchTest, ALevelWithFewerThanTwoStartPositionsIsRefusedWhenItLoads) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    try {
      // The error must come out of the loading itself, before any frame is stepped.
      LoadLevel({.startPositions = count});
      FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("StartPositions"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace match_tests
