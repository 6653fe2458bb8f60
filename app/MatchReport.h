#pragma once
// What a headless match leaves behind: one record per match, the result line, and
// over a batch the JSON report and the summary table. The same matches give the
// same bytes: times are rounded to hundredths of a second.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct MatchDeath {
  int slot = 0;          // spawn index, 0 = the player
  double seconds = 0.0;  // since the match began (the hand-over)
  int killerSlot = -1;   // the fighter whose damage killed it, -1 when none
  std::string cause;     // "hit" (a fighter's blow) or "fall" (the arena: kill zone, hazards)
};

struct MatchRecord {
  std::string level;
  uint32_t seed = 0;
  std::string outcome;  // "win", "loss" or "undecided"
  int place = 0;        // the player's place counting from 1
  double seconds = 0.0;
  int kills = 0;   // bots the player eliminated
  int reward = 0;  // soft currency paid
  int fighters = 0;
  std::vector<MatchDeath> deaths;
  double longestIdleSeconds = 0.0;  // longest stand of any bot while a target it could reach lived
  // Frames at which GameEndEvent went out and the reward was paid (0: never), and
  // how many GameEndEvents were heard (a decided match sends one); not reported.
  uint64_t endFrame = 0;
  uint64_t payoutFrame = 0;
  int gameEndEvents = 0;
};

/// "result: level=... seed=... outcome=... place=... seconds=... kills=... reward=..."
std::string ResultLine(const MatchRecord& match);
/// The JSON report: {"matches": [...], "summary": {...}}, indented, with a final newline.
std::string ReportJson(const std::vector<MatchRecord>& matches);
/// A table per level and per spawn slot, for people.
std::string SummaryTable(const std::vector<MatchRecord>& matches);

}  // namespace app
