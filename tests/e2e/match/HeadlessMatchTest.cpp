// Headless matches on a shipped level, as the command line plays them. The levels'
// content is tuned over time, so nothing here depends on who wins or how long it
// takes: only on what every decided match must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "app/AppOptions.h"
#include "app/HeadlessMatch.h"
#include "app/MatchReport.h"

namespace {

// Six minutes of game time (0.02 s frames): twice the longest match the levels are
// made for, so that a slow but sound match still ends decided.
constexpr int kFrameLimit = 6 * 60 * 50;

app::AppOptions Headless(int frames) {
  app::AppOptions options;
  options.headless = true;
  options.logLevel = "none";
  options.frames = frames;
  return options;
}

TEST(HeadlessMatch, ASeededMatchOnAShippedLevelEndsWithOneGameEndEventAndIsPaidThreeFramesLater) {
  const app::MatchRecord m = app::PlayHeadlessMatch(Headless(kFrameLimit), "location1", 5, KELVASH_TEST_CONTENT_DIR);
  ASSERT_NE(m.outcome, "undecided") << app::ResultLine(m);
  EXPECT_EQ(m.gameEndEvents, 1) << "a decided match sends GameEndEvent once";
  ASSERT_GT(m.endFrame, 0u);
  EXPECT_EQ(m.payoutFrame, m.endFrame + 3) << "the payout waits three frames after GameEndEvent";
  EXPECT_GT(m.reward, 0) << "every place pays";
  ASSERT_GE(m.fighters, 2);

  // The deaths up to the one that decided the match: on a win every bot's, on a loss
  // the player's last; the player's place is the bots then standing plus one.
  const auto playerDeath = std::find_if(m.deaths.begin(), m.deaths.end(), [](const app::MatchDeath& d) { return d.slot == 0; });
  if (m.outcome == "win") {
    EXPECT_EQ(m.place, 1);
    const auto bots = std::count_if(m.deaths.begin(), m.deaths.end(), [](const app::MatchDeath& d) { return d.slot != 0; });
    EXPECT_EQ(bots, m.fighters - 1) << "won only when the last bot is out";
  } else {
    ASSERT_NE(playerDeath, m.deaths.end()) << "lost without the player's fighter dying";
    const int outBefore = static_cast<int>(playerDeath - m.deaths.begin()) + 1;
    EXPECT_EQ(m.place, m.fighters - outBefore + 1);
    EXPECT_NEAR(playerDeath->seconds, m.seconds, 0.021) << "the match ends at the player's death";
  }
  const std::regex line(
      R"(result: level=location1 seed=5 outcome=(win|loss) place=\d+ seconds=\d+\.\d kills=\d+ reward=\d+)");
  EXPECT_TRUE(std::regex_match(app::ResultLine(m), line)) << app::ResultLine(m);
}

// Thirty seconds of play diverge if anything is not replayed from the seed. The
// matches played before leave the process (its heap, its engine ids) in another
// state each time, which must not show in a match (a batch plays many in a row).
TEST(HeadlessMatch, TheSameSeedGivesTheSameReportByteForByteWhateverWasPlayedBefore) {
  app::PlayHeadlessMatch(Headless(kFrameLimit), "location1", 5, KELVASH_TEST_CONTENT_DIR);
  const app::AppOptions options = Headless(1500);
  const app::MatchRecord a = app::PlayHeadlessMatch(options, "location2", 11, KELVASH_TEST_CONTENT_DIR);
  const app::MatchRecord b = app::PlayHeadlessMatch(options, "location2", 11, KELVASH_TEST_CONTENT_DIR);
  EXPECT_FALSE(a.deaths.empty()) << "nothing happened in thirty seconds";
  EXPECT_EQ(app::ReportJson({a}), app::ReportJson({b}));
}

}  // namespace
