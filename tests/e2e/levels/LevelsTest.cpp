#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/level/base/INavMeshObj.h"
#include "game/level/map/LevelMap.h"
#include "game/level/platform/BasePlatform.h"

using namespace engine;
using Kelvash::Level::LevelMap;

namespace {

const char* const kLevels[] = {"location1", "location2", "location3", "location4", "location5",
                               "location6", "location7", "location8", "locationMarket", "locationRotatingCrescent"};

// The executable's modules and composition root over the shipped content, without a
// window: the level scenes name the match installers that the composition registers.
struct Game {
  LogCapture log;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<AssetDatabase> assets;
  std::unique_ptr<app::Modules> modules;
  std::unique_ptr<app::GameComposition> composition;

  explicit Game(const std::string& name) {
    EngineSettings settings;
    settings.headless = true;
    settings.contentDir = KELVASH_TEST_CONTENT_DIR;
    engine = std::make_unique<Engine>(settings);
    assets = std::make_unique<AssetDatabase>(settings.contentDir);
    assets->InstallSceneBuilder(engine->Scenes());
    app::AppOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::path(::testing::TempDir()) / ("kelvash-levels-" + name)).string();
    std::filesystem::remove_all(options.dataDir);
    modules = std::make_unique<app::Modules>(*engine, *assets, options);
    composition = std::make_unique<app::GameComposition>(*engine, *assets, options);
  }
  ~Game() {
    engine->Shutdown();
    composition.reset();
  }
};

// The match's outcome lines are logged at error level by design; they are not faults.
bool IsOutcomeLine(const std::string& message) {
  return message.find("You Win!!!") != std::string::npos || message.find("You Lose!!!") != std::string::npos;
}

int CountActive(const Scene& scene) {
  int n = 0;
  for (auto* tile : FindActiveComponentsInScene<Kelvash::Level::BasePlatform>(scene))
    if (auto* ground = dynamic_cast<Kelvash::Level::INavMeshObj*>(tile); ground && ground->IsActive()) ++n;
  return n;
}

class Levels : public ::testing::TestWithParam<const char*> {};

TEST_P(Levels, LoadsHeadlessAndPlaysThirtySecondsOfShrinkingWithoutAnError) {
  Game game(GetParam());
  Scene& scene = game.engine->Scenes().LoadScene(GetParam());
  auto* map = dynamic_cast<LevelMap*>(Kelvash::Level::BaseLevelMap::Instance());
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->LocalNavMeshBuilder, nullptr);
  const NavMeshData* nav = map->LocalNavMeshBuilder->NavMeshData();
  ASSERT_NE(nav, nullptr);
  EXPECT_FALSE(nav->IsEmpty()) << "the first build happens when the level is enabled";
  const uint64_t firstVersion = nav->Version();
  const int standing = CountActive(scene);
  ASSERT_GT(standing, 0);

  int mapUpdates = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&mapUpdates};
  map->OnMapUpdate.Add<&Counter::On>(&counter);

  // The middle of the arena is walkable ground before the rings fall and after.
  NavMeshHit centre;
  ASSERT_TRUE(NavigationSystem::Current()->Mesh().SamplePosition(Vec3(0, 0, 0), centre, 6.0f, NavMeshAreas::WalkableMask));

  game.engine->StepFrames(1500);

  EXPECT_GE(map->RingsStarted(), 1);
  EXPECT_GE(mapUpdates, 1) << "a ring has fallen";
  EXPECT_LT(CountActive(scene), standing) << "tiles have switched off";
  EXPECT_GT(nav->Version(), firstVersion + 1) << "the mesh was rebuilt for the flashing and the fallen ring";
  NavMeshHit after;
  EXPECT_TRUE(NavigationSystem::Current()->Mesh().SamplePosition(centre.position, after, 6.0f, NavMeshAreas::WalkableMask))
      << "the middle of the arena is still walkable";
  for (const LogEntry& entry : game.log.Entries())
    if (!IsOutcomeLine(entry.message)) EXPECT_LT(entry.level, LogLevel::Error) << GetParam() << ": " << entry.message;
  map->OnMapUpdate.Remove<&Counter::On>(&counter);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Levels, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
