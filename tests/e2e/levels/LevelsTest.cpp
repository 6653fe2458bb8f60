/*
 * Plays each level of the shipped rotation without a window and checks that its arena shrinks as
 * it should. The test loads the scene, notes the standing tiles and the navigation mesh version,
 * runs the frames in one go, then compares. Between those two points a counter hooked to the map's
 * update event records falling rings. Last, the log is searched for errors other than the match's
 * outcome lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/level/base/INavMeshObj.h"
#include "game/level/map/LevelMap.h"
#include "game/level/platform/BasePlatform.h"
#include "game/shell/LevelRotation.h"
#include "tests/support/HeadlessGame.h"

using namespace engine;
using Kelvash::Level::LevelMap;
using testing_support::HeadlessGame;

namespace {

// The match's outcome lines are logged at error level by design; they are not faults.
bool IsOutcomeLine(const std::string& message) {
  return message.find("You Win!!!") != std::string::npos || message.find("You Lose!!!") != std::string::npos;
}

// The cast goes sideways from the platform to its navigation interface; tiles without that
// interface are left out of the count.
int CountActive(const Scene& scene) {
  int n = 0;
  for (auto* tile : FindActiveComponentsInScene<Kelvash::Level::BasePlatform>(scene))
    if (auto* ground = dynamic_cast<Kelvash::Level::INavMeshObj*>(tile); ground && ground->IsActive()) ++n;
  return n;
}

class Levels : public ::testing::TestWithParam<const char*> {};

TEST_P(Levels, LoadsHeadlessAndPlaysThirtySecondsOfShrinkingWithoutAnError) {
  // The level scenes name the match installers that the composition registers.
  HeadlessGame game(HeadlessGame::FreshDataDir("levels"));
  Scene& scene = game.LoadScene(GetParam());
  // The cast gives null both when no map is registered and when it is of another type, so one
  // assertion covers both.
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
  // The hit's position, not the origin, is sampled again after the run, so the later check starts
  // from a point known to have been walkable.
  ASSERT_TRUE(NavigationSystem::Current()->Mesh().SamplePosition(Vec3(0, 0, 0), centre, 6.0f, NavMeshAreas::WalkableMask));

  game.GetEngine().StepFrames(1500);

  EXPECT_GE(map->RingsStarted(), 1);
  EXPECT_GE(mapUpdates, 1) << "a ring has fallen";
  EXPECT_LT(CountActive(scene), standing) << "tiles have switched off";
  // More than one version past the first means at least two rebuilds.
  EXPECT_GT(nav->Version(), firstVersion + 1) << "the mesh was rebuilt for the flashing and the fallen ring";
  NavMeshHit after;
  EXPECT_TRUE(NavigationSystem::Current()->Mesh().SamplePosition(centre.position, after, 6.0f, NavMeshAreas::WalkableMask))
      << "the middle of the arena is still walkable";
  for (const LogEntry& entry : game.Logs().Entries()) {
    if (IsOutcomeLine(entry.message)) continue;
    EXPECT_LT(entry.level, LogLevel::Error) << GetParam() << ": " << entry.message;
  }
  // The counter is destroyed before the game, which was declared earlier, so the map must let go
  // of it here.
  map->OnMapUpdate.Remove<&Counter::On>(&counter);
}

// The scene name becomes part of the test name, so entries must be unique and use letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, Levels, ::testing::ValuesIn(Kelvash::Game::kLevelRotation),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
