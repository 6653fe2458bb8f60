// Runs the game executable as a player would and checks what it says and returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"

namespace {
using e2e::RunGame;
using e2e::RunResult;
using e2e::TempDir;
}  // namespace

TEST(GameExecutable, AHeadlessRunOfAContentSceneStepsItsFramesAndExitsCleanly) {
  std::string dataDir = TempDir();
  RunResult r = RunGame("--headless --scene Sandbox --frames 120 --seed 7 --data-dir " + dataDir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("stopped after 120 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/kelvash.sqlite3")) << "the first start stores the player's records";
  std::filesystem::remove_all(dataDir);
}

// The scene is passed as a path to a file in a temporary folder, not as the name of a shipped
// scene.
TEST(GameExecutable, ASceneWithAnUnknownComponentExitsNonZeroWithOneLineNamingTheFile) {
  std::string dir = TempDir();
  std::string scene = dir + "/Broken.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game reads it.
  std::ofstream(scene) << R"({"objects":[{"name":"A","components":[{"type":"NoSuchThing"}]}]})";
  // RunGame merges stdout with stderr, so the log level has to keep progress lines out for the
  // one-line check below to hold.
  RunResult r = RunGame("--headless --frames 5 --log-level error --scene " + scene);
  EXPECT_NE(r.exitCode, 0);
  // Has to stop the test here: on empty output both `find` and `size() - 1` give npos, and the
  // one-line check would pass.
  ASSERT_FALSE(r.output.empty());
  std::string line = r.output.substr(0, r.output.find('\n'));
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "exactly one line: " << r.output;
  EXPECT_NE(line.find(scene), std::string::npos) << line;
  EXPECT_NE(line.find("unknown component type 'NoSuchThing'"), std::string::npos) << line;
  std::filesystem::remove_all(dir);
}

TEST(GameExecutable, UnknownScenesAndBadFlagsAreRefusedWithAMessage) {
  RunResult missing = RunGame("--headless --frames 1 --scene NoSuchScene");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("NoSuchScene"), std::string::npos) << missing.output;
  RunResult bad = RunGame("--frames -3");
  EXPECT_NE(bad.exitCode, 0);
  // A number between two accepted counts, one above them, a negative one and a word: each must
  // give exit code 2 exactly, not just a failure.
  for (const char* samples : {"--msaa 3", "--msaa 16", "--msaa -1", "--msaa four"}) {
    RunResult refused = RunGame(std::string("--headless --frames 1 ") + samples);
    EXPECT_EQ(refused.exitCode, 2) << samples;
    EXPECT_NE(refused.output.find("--msaa"), std::string::npos) << refused.output;
  }
  RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  EXPECT_NE(help.output.find("--msaa"), std::string::npos);
}
