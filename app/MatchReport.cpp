/*
 * Turns finished match records into text: one line for a single match, and for a batch either a
 * JSON report or a table in aligned columns. Both batch forms start from Summarize, which walks
 * the records once and returns plain counts, so their totals agree for the same input. Rounding
 * happens only when a figure is written; medians and maxima are taken from the full values.
 * Nothing is kept between calls.
 */
#include "app/MatchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Halves round away from zero. 12.3456 becomes 1234.56, then 1235, then 12.35.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

std::string Fixed(double v, int decimals = 1) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// Takes its own copy, because sorting must not reorder the caller's list. {30, 10, 20, 40} has n =
// 4 and gives (20 + 30) / 2 = 25; without the 40, index 1 gives 20. The empty list returns early,
// since n / 2 - 1 would wrap around.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct LevelFigures {
  int matches = 0, wins = 0, losses = 0, undecided = 0;
  std::vector<double> seconds;
};

struct SlotFigures {
  int matches = 0, diedFirst = 0, survived = 0, kills = 0;
};

struct Summary {
  int matches = 0, wins = 0, losses = 0, undecided = 0;
  // A death adds to exactly one of these four, so together they equal the number of deaths in the
  // batch.
  int botKillsOnBots = 0, botKillsOnPlayer = 0, playerKills = 0, unattributedDeaths = 0;
  int idleOver3 = 0;
  double longestIdle = 0.0;
  std::map<std::string, LevelFigures> levels;  // by name: a stable order
  std::vector<SlotFigures> slots;
};

Summary Summarize(const std::vector<MatchRecord>& matches) {
  Summary s;
  for (const MatchRecord& m : matches) {
    ++s.matches;
    LevelFigures& level = s.levels[m.level];
    ++level.matches;
    // An outcome other than these two exact words counts as undecided, so the three counts add up
    // to the matches.
    if (m.outcome == "win") ++s.wins, ++level.wins;
    else if (m.outcome == "loss") ++s.losses, ++level.losses;
    else ++s.undecided, ++level.undecided;
    level.seconds.push_back(m.seconds);
    s.longestIdle = std::max(s.longestIdle, m.longestIdleSeconds);
    if (m.longestIdleSeconds > 3.0) ++s.idleOver3;
    // The list only grows. After one match with 4 fighters and one with 6 it holds six slots, and
    // slots 4 and 5 have counted a single match.
    if (static_cast<int>(s.slots.size()) < m.fighters) s.slots.resize(static_cast<size_t>(m.fighters));
    for (int slot = 0; slot < m.fighters; ++slot) ++s.slots[static_cast<size_t>(slot)].matches;
    // One flag per fighter, so a slot listed twice among the deaths is still one fighter that did
    // not survive.
    std::vector<bool> dead(static_cast<size_t>(m.fighters), false);
    for (const MatchDeath& d : m.deaths) {
      if (d.slot >= 0 && d.slot < m.fighters) dead[static_cast<size_t>(d.slot)] = true;
      // The order of the tests matters: no killer comes first, then the player as killer, whoever
      // died. Killer 3 with slot 0 is a bot's kill on the player; killer 3 with slot 5 is bot on
      // bot.
      if (d.killerSlot < 0) ++s.unattributedDeaths;
      else if (d.killerSlot == 0) ++s.playerKills;
      else if (d.slot == 0) ++s.botKillsOnPlayer;
      else ++s.botKillsOnBots;
      if (d.killerSlot >= 0 && d.killerSlot < m.fighters) ++s.slots[static_cast<size_t>(d.killerSlot)].kills;
    }
    // The first entry is taken as the first death without comparing times, so deaths must be
    // listed in the order they happened.
    if (!m.deaths.empty() && m.deaths[0].slot >= 0 && m.deaths[0].slot < m.fighters)
      ++s.slots[static_cast<size_t>(m.deaths[0].slot)].diedFirst;
    // With 4 fighters and deaths of slots 2 and 1, slots 0 and 3 survived.
    for (int slot = 0; slot < m.fighters; ++slot)
      if (!dead[static_cast<size_t>(slot)]) ++s.slots[static_cast<size_t>(slot)].survived;
  }
  return s;
}

}  // namespace

std::string ResultLine(const MatchRecord& m) {
  return "result: level=" + m.level + " seed=" + std::to_string(m.seed) + " outcome=" + m.outcome +
         " place=" + std::to_string(m.place) + " seconds=" + Fixed(m.seconds) + " kills=" + std::to_string(m.kills) +
         " reward=" + std::to_string(m.reward);
}

std::string ReportJson(const std::vector<MatchRecord>& matches) {
  // The ordered type writes keys in the order they were first assigned, so moving an assignment
  // below changes the output.
  nlohmann::ordered_json report;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const MatchRecord& m : matches) {
    nlohmann::ordered_json j;
    j["level"] = m.level;
    j["seed"] = m.seed;
    j["outcome"] = m.outcome;
    j["place"] = m.place;
    j["seconds"] = Round2(m.seconds);
    j["kills"] = m.kills;
    j["reward"] = m.reward;
    nlohmann::ordered_json deaths = nlohmann::ordered_json::array();
    for (const MatchDeath& d : m.deaths)
      deaths.push_back({{"slot", d.slot}, {"seconds", Round2(d.seconds)}, {"killer_slot", d.killerSlot}, {"cause", d.cause}});
    j["deaths"] = std::move(deaths);
    j["longest_idle_seconds"] = Round2(m.longestIdleSeconds);
    list.push_back(std::move(j));
  }
  report["matches"] = std::move(list);

  const Summary s = Summarize(matches);
  nlohmann::ordered_json summary;
  summary["matches"] = s.matches;
  summary["wins"] = s.wins;
  summary["losses"] = s.losses;
  summary["undecided"] = s.undecided;
  summary["bot_kills_on_bots"] = s.botKillsOnBots;
  summary["bot_kills_on_player"] = s.botKillsOnPlayer;
  summary["player_kills"] = s.playerKills;
  summary["deaths_without_killer"] = s.unattributedDeaths;
  summary["longest_idle_seconds"] = Round2(s.longestIdle);
  summary["matches_with_idle_over_3s"] = s.idleOver3;
  nlohmann::ordered_json levels;
  for (const auto& [name, l] : s.levels)
    levels[name] = {{"matches", l.matches}, {"wins", l.wins}, {"losses", l.losses}, {"undecided", l.undecided},
                    {"median_seconds", Round2(Median(l.seconds))}};
  summary["levels"] = std::move(levels);
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  for (size_t i = 0; i < s.slots.size(); ++i)
    slots.push_back({{"slot", i}, {"matches", s.slots[i].matches}, {"died_first", s.slots[i].diedFirst},
                     {"survived", s.slots[i].survived}, {"kills", s.slots[i].kills}});
  summary["slots"] = std::move(slots);
  report["summary"] = std::move(summary);
  // dump throws on text that is not valid UTF-8, so level names, outcomes and causes must be.
  return report.dump(2) + "\n";
}

std::string SummaryTable(const std::vector<MatchRecord>& matches) {
  const Summary s = Summarize(matches);
  std::string out;
  char line[256];
  // The widths repeat those of the row formats below and must change with them. The 26 only pads:
  // a longer name pushes its figures to the right.
  std::snprintf(line, sizeof line, "%-26s %7s %5s %6s %9s %10s\n", "level", "matches", "wins", "losses", "undecided",
                "median s");
  out += line;
  for (const auto& [name, l] : s.levels) {
    std::snprintf(line, sizeof line, "%-26s %7d %5d %6d %9d %10.1f\n", name.c_str(), l.matches, l.wins, l.losses,
                  l.undecided, Median(l.seconds));
    out += line;
  }
  // The total row has no median, as times are collected per level only.
  std::snprintf(line, sizeof line, "%-26s %7d %5d %6d %9d\n", "all", s.matches, s.wins, s.losses, s.undecided);
  out += line;
  std::snprintf(line, sizeof line,
                "kills: bot on bot %d, bot on player %d, by the player %d, deaths without a killer %d\n",
                s.botKillsOnBots, s.botKillsOnPlayer, s.playerKills, s.unattributedDeaths);
  out += line;
  std::snprintf(line, sizeof line, "longest idle while a target was reachable: %.2f s (%d matches over 3 s)\n",
                s.longestIdle, s.idleOver3);
  out += line;
  out += "slot  matches  died first  survived  kills\n";
  for (size_t i = 0; i < s.slots.size(); ++i) {
    std::snprintf(line, sizeof line, "%4zu  %7d  %10d  %8d  %5d\n", i, s.slots[i].matches, s.slots[i].diedFirst,
                  s.slots[i].survived, s.slots[i].kills);
    out += line;
  }
  return out;
}

}  // namespace app
