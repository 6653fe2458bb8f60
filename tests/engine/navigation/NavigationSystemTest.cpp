/*
 * Checks the navigation settings, both as shipped and with mistakes in them, and the system that
 * applies them to an engine. The system test takes its settings from code, builds one floor
 * synchronously, then requests a wider one asynchronously and steps the world to see in which
 * frame it arrives.
 */
#include <gtest/gtest.h>

#include "NavScenes.h"
#include "engine/assets/ContentError.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

using namespace nav_test;
using engine::NavigationSettings;
using engine::NavigationSystem;

TEST(NavigationSettings, TheShippedSettingsNameTheArenaAgentAndMakeTheFallingAreaDearer) {
  testing_support::TestWorld world;
  NavigationSettings s = NavigationSettings::Load(world.Assets());
  // Stops here on an empty list, before the first entry is read.
  ASSERT_EQ(s.agentTypes.size(), 1u);
  EXPECT_EQ(s.agentTypes[0].agentTypeId, -1372625422);
  EXPECT_GT(s.areaCosts[engine::NavMeshAreas::AboutToFall], s.areaCosts[engine::NavMeshAreas::Walkable]);
}

TEST(NavigationSettings, ContentMistakesNameTheField) {
  struct Case {
    const char* json;
    const char* path;
  };
  // Each text holds one mistake next to the JSON path the error has to carry. For the repeated
  // agentTypeId that is the second entry, index 1, not the first.
  const Case cases[] = {
      {R"({"agentTypes": [{"agentRadius": 0.3}]})", "/agentTypes/0/agentTypeId"},
      {R"({"agentTypes": [{"agentTypeId": 1, "voxelSize": 0}]})", "/agentTypes/0/voxelSize"},
      {R"({"agentTypes": [{"agentTypeId": 1}, {"agentTypeId": 1}]})", "/agentTypes/1/agentTypeId"},
      {R"({"areaCosts": {"16": 2}})", "/areaCosts/16"},
      {R"({"areaCosts": {"4": -1}})", "/areaCosts/4"},
      {R"({"areaCosts": {"x": 1}})", "/areaCosts/x"},
      {R"({"deterministicSwapDelayFrames": -3})", "/deterministicSwapDelayFrames"},
  };
  for (const Case& c : cases) {
    try {
      NavigationSettings::FromJson(nlohmann::json::parse(c.json), "navigation/settings.json");
      // Reached only when FromJson did not throw.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.JsonPath(), c.path) << c.json;
    }
  }
}

TEST(NavigationSystem, AHeadlessEngineSwapsAnAsynchronousRebuildInAtTheSetFrameWithinTheFrame) {
  testing_support::TestWorld world;
  NavigationSettings settings;
  settings.agentTypes.push_back(engine::NavMeshBuildSettings{});
  settings.areaCosts[4] = 7.0f;
  settings.deterministicSwapDelayFrames = 3;
  NavigationSystem system(world.GetEngine(), settings);
  ASSERT_EQ(NavigationSystem::Current(), &system);
  EXPECT_TRUE(system.Builder().Options().deterministic);
  EXPECT_FLOAT_EQ(system.Mesh().AreaCost(4), 7.0f);

  engine::NavMeshData data;
  auto instance = system.Mesh().AddNavMeshData(data);
  // This floor spans x from -3 to 3 and the next one from -5 to 5, so the path ends at -4 and 4
  // lie on the second floor only.
  ASSERT_TRUE(system.Builder().UpdateNavMeshData(data, settings.agentTypes[0], TileGrid(3, 3, 2.0f), ArenaBounds()));
  world.Step();
  auto op = system.Builder().UpdateNavMeshDataAsync(data, settings.agentTypes[0], TileGrid(5, 3, 2.0f), ArenaBounds());
  // With a delay of 3 the operation is still open two frames after the request and done after one
  // more.
  world.Step(2);
  EXPECT_FALSE(op->IsDone());
  world.Step();
  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(op->DoneFrame() - op->RequestFrame(), 3u);

  engine::NavMeshPath path;
  EXPECT_EQ(system.Mesh().CalculatePath(Vec3(-4, 0, 0), Vec3(4, 0, 0), engine::NavMeshAreas::AllAreas, path),
            engine::NavMeshPathStatus::Complete)
      << "the wider floor is in place";
  system.Mesh().RemoveNavMeshData(instance);
}
