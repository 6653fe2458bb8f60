// A content error found during play, not at start-up: a prefab first built seconds
// into a match. The run ends at that frame with the file's one line and exit 1, and
// the save is written on the way out, the player's coins intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "GameRun.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCoins150 = R"({
  "SaveDatas": {
    "CurrencySaveData": "{\n  \"_softMoney\": 150\n}"
  }
})";

// A data folder whose save holds 150 coins and nothing else: a run that writes its
// save adds the groups it owns (skins, shop) beside them.
std::string DataFolderWithCoins() {
  const std::string dir = e2e::TempDir();
  auto store = engine::SqliteKeyValueStore::Open(fs::path(dir) / "kelvash.sqlite3");
  if (store) store->SetString("SaveDatas", kCoins150);
  return dir;
}

std::string StoredSave(const std::string& dataDir) {
  auto store = engine::SqliteKeyValueStore::Open(fs::path(dataDir) / "kelvash.sqlite3");
  return store ? store->GetString("SaveDatas") : std::string();
}

struct MidFrameCase {
  const char* name;
  const char* file;     // relative to content/
  const char* find;     // replaced in the file's text ...
  const char* replace;  // ... by this
  const char* line;     // the whole line after the content folder
};

TEST(ContentErrorsDuringPlay, EndTheRunAtThatFrameWithOneLineExitOneAndTheSaveWritten) {
  const MidFrameCase cases[] = {
      // The fighters are built when the match starts, 2 s into the level.
      {"FighterBrokenAtTheMatchStart", "prefabs/fighter/Fighter.json", R"("layer": "Fighter")", R"("layer": 20)",
       "/prefabs/fighter/Fighter.json: /layer: layer 20 has no name in physics/layers.json"},
      // A damage number is built at the first hit on the player, seconds into the fight.
      {"DamageNumberBrokenAtTheFirstHit", "prefabs/ui/DamageNumber.json", R"("fontSize": 34)", R"("fontSize": "big")",
       "/prefabs/ui/DamageNumber.json: /components/1/fontSize: expected a number"},
  };
  for (const MidFrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::BrokenContent broken;
    const std::string& content = broken.Dir();
    std::string text = broken.Read(c.file);
    const size_t at = text.find(c.find);
    ASSERT_NE(at, std::string::npos) << "the fixture no longer holds " << c.find;
    broken.Write(c.file, text.replace(at, std::string(c.find).size(), c.replace));
    const std::string dataDir = DataFolderWithCoins();

    const std::string args = "--headless --scene location2 --seed 1 --frames 0 --log-level error --content-dir " +
                             content + " --data-dir " + dataDir;
    const e2e::RunResult errors = e2e::RunGame(args, true);
    EXPECT_EQ(errors.exitCode, 1);
    EXPECT_EQ(errors.output, content + c.line + "\n");
    // The error ended the run mid-match: the last progress line is short of the match's end.
    const e2e::RunResult all = e2e::RunGame(args);
    EXPECT_EQ(all.output.find("kelvash: stopped after"), std::string::npos) << all.output;
    EXPECT_TRUE(std::regex_search(all.output, std::regex("headless, scene 'location2', until it ends"))) << all.output;

    const std::string save = StoredSave(dataDir);
    EXPECT_NE(save.find(R"(\"_softMoney\": 150)"), std::string::npos) << save;
    EXPECT_NE(save.find("SkinsSaveData"), std::string::npos) << "the run wrote its save: " << save;
    fs::remove_all(dataDir);
  }
}

TEST(HeadlessLevelRun, WithFramesZeroEndsOnceTheMatchIsOverAndKeepsItsReward) {
  const std::string dataDir = DataFolderWithCoins();
  const e2e::RunResult r = e2e::RunGame("--headless --scene location2 --seed 1 --frames 0 --data-dir " + dataDir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::smatch frames;
  ASSERT_TRUE(std::regex_search(r.output, frames, std::regex("kelvash: stopped after ([0-9]+) frames"))) << r.output;
  EXPECT_LT(std::stoi(frames[1]), 30000) << "ended by the match, not by a frame limit";
  std::smatch coins;
  const std::string save = StoredSave(dataDir);
  ASSERT_TRUE(std::regex_search(save, coins, std::regex(R"(\\"_softMoney\\": ([0-9]+))"))) << save;
  EXPECT_GT(std::stoi(coins[1]), 150) << "the match's reward is in the save";
  fs::remove_all(dataDir);
}

}  // namespace
