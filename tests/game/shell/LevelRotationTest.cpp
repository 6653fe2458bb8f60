/*
 * Drives the level and loading managers against the scenes of a test world, fed from a temporary
 * content folder, and checks which scenes remain after each switch. A test asks for a switch,
 * steps the world until FinishSwitch reports the end, then compares the whole scene list through
 * ExpectOnly. Asking only starts the work, so the resulting scenes can be checked only after the
 * stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Kelvash::Game::GameManager;
using Kelvash::Loading::LoadingManager;

// A content folder holding only scenes: the menus, the transition scene and the ten
// levels, each one object named after its scene.
std::string SceneContent() {
  // One folder per process: ctest runs the cases of this file side by side.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelvash-rotation-content-" + std::to_string(getpid()));
  // An existing folder is no error here, so a later case in the same process simply writes the
  // same files again.
  std::filesystem::create_directories(dir / "scenes");
  std::vector<std::string> names{"MainScene", "LoadingScene"};
  for (const char* level : {"location1", "location2", "location3", "location4", "location5", "location6",
                            "location7", "location8", "locationMarket", "locationRotatingCrescent"})
    names.push_back(level);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the world reads them. MainScene, for instance, becomes MainScene.json with the single
  // object MainSceneRoot.
  for (const std::string& name : names)
    std::ofstream(dir / "scenes" / (name + ".json"))
        << R"({ "name": ")" << name << R"(", "objects": [{ "name": ")" << name << R"(Root" }] })";
  return dir.string();
}

// Starts each case with MainScene loaded beside two scenes that must survive a switch, so
// unloading too much shows up as clearly as unloading too little.
class LevelRotationTest : public ::testing::Test {
 protected:
  LevelRotationTest() : world(SceneContent()), loading(world.Scenes(), world.GetEngine().Routines()), game(loading) {
    // The fixed seed makes the level draws repeat from run to run.
    engine::Random::InitState(7);
    // The pool's scene and an object kept across loads stand beside the content scene.
    world.Scenes().CreateScene("Pool");
    loading.Initialize();
    // The first content scene arrives after the services started, as in the game.
    world.Scenes().LoadScene("MainScene", engine::LoadSceneMode::Additive);
    world.Scenes().DontDestroyOnLoad(world.Spawn("[Analytics]"));
  }

  /// Steps until the running switch has finished; false if it never does.
  bool FinishSwitch() {
    // The limit of 100 steps turns a switch that hangs into a failed assertion instead of an
    // endless loop. With no switch running the result is true at once, so a case must still check
    // the scenes afterwards.
    for (int i = 0; i < 100 && loading.IsLoading(); ++i) world.Step();
    return !loading.IsLoading();
  }
  // Sorted, so that a comparison does not depend on the order in which the scenes were loaded.
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (size_t i = 0; i < world.Scenes().SceneCount(); ++i) names.push_back(world.Scenes().GetSceneAt(i)->Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Active() { return world.Scenes().GetActiveScene()->Name(); }
  /// The one content scene plus the pool and the keep-across-loads scene, nothing else.
  void ExpectOnly(const std::string& content) {
    std::vector<std::string> expected{content, "Pool", engine::SceneManager::kKeepAcrossLoadsName};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LoadedNames(), expected);
    // The loading manager's own list counts content scenes alone, so the pool and the kept scene
    // must not appear in it.
    EXPECT_EQ(loading.ActiveScenes(), std::vector<std::string>{content});
    EXPECT_EQ(Active(), content);
  }

  // The order of these members matters: loading is built from the world's scenes and routines, and
  // game from loading. They are destroyed in reverse, so neither manager outlives what it was
  // built on.
  testing_support::TestWorld world;
  LoadingManager loading;
  GameManager game;
};

TEST_F(LevelRotationTest, ElevenRandomStartsPlayEveryLevelOnceThenBeginANewCycle) {
  EXPECT_EQ(loading.ActiveScenes(), std::vector<std::string>{"MainScene"});
  std::set<std::string> played;
  // Ten starts that give ten different names leave no room for a repeat, and the comparison with
  // LevelNames then shows that the names are exactly the known levels.
  for (int i = 0; i < 10; ++i) {
    game.StartRandomLevel();
    ASSERT_TRUE(FinishSwitch());
    ExpectOnly(game.UsedLevels().back());
    played.insert(Active());
  }
  EXPECT_EQ(played.size(), 10u);
  EXPECT_EQ(std::set<std::string>(game.LevelNames().begin(), game.LevelNames().end()), played);

  // With all ten levels used up, the eleventh start empties the used list and records its own
  // level, hence a size of 1 and not 11.
  game.StartRandomLevel();
  ASSERT_TRUE(FinishSwitch());
  EXPECT_EQ(game.UsedLevels().size(), 1u);
  ExpectOnly(game.UsedLevels().front());
}

TEST_F(LevelRotationTest, ALevelChosenByNumberIsPlayedWithoutTouchingTheBagAndABadNumberPlaysFromTheBag) {
  struct Case {
    int number;
    const char* level;  // null: any level from the bag
    size_t bagAfter;
  };
  // Numbers count from zero, so 9 is the tenth level and 10 is already out of range. The cases
  // share one game and must run in this order: the two bad numbers each draw from the bag, which
  // takes its used count from 0 to 1 and then 2.
  const Case cases[] = {{9, "locationRotatingCrescent", 0}, {0, "location1", 0}, {10, nullptr, 1}, {-1, nullptr, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    game.SelectLevel(c.number);
    game.StartSelectedLevel();
    ASSERT_TRUE(FinishSwitch());
    EXPECT_EQ(game.UsedLevels().size(), c.bagAfter);
    ExpectOnly(c.level ? std::string(c.level) : game.UsedLevels().back());
  }
}

TEST_F(LevelRotationTest, LoadingTheSceneThatIsLoadedReloadsItFresh) {
  loading.Loading("location3");
  ASSERT_TRUE(FinishSwitch());
  // The name is the same before and after a reload, so the root object's instance ID is what tells
  // a fresh scene from the old one.
  const int32_t before = world.Scenes().GetSceneByName("location3")->Root(0)->GetInstanceID();
  loading.Loading("location3");
  ASSERT_TRUE(FinishSwitch());
  ExpectOnly("location3");
  EXPECT_NE(world.Scenes().GetSceneByName("location3")->Root(0)->GetInstanceID(), before);
}

TEST_F(LevelRotationTest, TheMenusReplaceALevelAndTheTransitionSceneCoversTheSwitch) {
  game.StartRandomLevel();
  ASSERT_TRUE(FinishSwitch());
  const std::string level = Active();
  game.MainMenu();
  bool covered = false;
  // Steps by hand instead of through FinishSwitch, because the transition scene is gone again by
  // the end and has to be looked for after each step.
  for (int i = 0; i < 100 && loading.IsLoading(); ++i) {
    world.Step();
    covered = covered || world.Scenes().GetSceneByName(LoadingManager::LOADING_SCENE) != nullptr;
  }
  EXPECT_TRUE(covered);
  ExpectOnly("MainScene");
  EXPECT_EQ(world.Scenes().GetSceneByName(level), nullptr);
  EXPECT_NE(world.Scenes().KeepAcrossLoadsScene()->Find("[Analytics]"), nullptr);
}

TEST_F(LevelRotationTest, ASwitchAskedForDuringASwitchIsRefusedAndOnlyOneLevelLoads) {
  EXPECT_TRUE(loading.Loading("location1"));
  // One step puts the first switch under way without finishing it.
  world.Step();
  EXPECT_FALSE(loading.Loading("location2"));
  game.StartRandomLevel();
  EXPECT_TRUE(game.UsedLevels().empty());  // a refused start uses up no level
  EXPECT_TRUE(world.Logs().Contains("A scene switch is already running"));
  ASSERT_TRUE(FinishSwitch());
  ExpectOnly("location1");
  EXPECT_EQ(loading.SwitchCount(), 1);
}

TEST_F(LevelRotationTest, ALevelThatFailsToLoadIsLoggedAndTheMenusComeBack) {
  loading.Loading("location2");
  ASSERT_TRUE(FinishSwitch());
  // A level is loaded first, so that ending in MainScene proves a return to the menus and not
  // merely that they were never left.
  loading.Loading("locationMissing");
  ASSERT_TRUE(FinishSwitch());
  EXPECT_TRUE(world.Logs().Contains("Scene 'locationMissing' could not be loaded; back to the menus"));
  ExpectOnly("MainScene");
}

}  // namespace
