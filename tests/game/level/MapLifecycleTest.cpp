/*
 * Runs the map's base class and the navigation mesh builder through loading, enabling, stepping,
 * disabling and unloading. A minimal map with a fixed floor takes the place of a real grid, so
 * what is tested is the order of calls between map, builder and navigation system. Scenes are
 * loaded from text into a world that has its own navigation system, and results are read back by
 * sampling that system's mesh. The last test keeps two such worlds alive to show that a builder
 * works with the one its scene belongs to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationSystem.h"
#include "framework/time_management/TimeManager.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/base/LevelBaseComponents.h"
#include "game/level/base/LocalNavMeshBuilder.h"
#include "tests/support/TestWorld.h"

using Kelvash::Level::BaseLevelMap;
using Kelvash::Level::LocalNavMeshBuilder;
using Torvane::TimeManagement::TimeManager;

namespace {

// The smallest map: a fixed floor of 3 x 3 boxes of 2 units, no grid.
class FloorMap : public BaseLevelMap {
 public:
  int updates = 0;
  bool builderHadDataWhenEnabled = false;

  engine::Vec3 GetPositon(engine::Vec3) override { return {}; }
  bool IsCellExist(engine::Vec3) override { return false; }
  bool IsEmptyPos(engine::Vec3) override { return false; }
  bool IsPointDangerous(engine::Vec3) override { return false; }
  void TurnOffLet(Kelvash::Level::BaseLet&) override {}
  bool IsPlatformActiveAndEmpty(engine::Vec3) override { return false; }
  void OnUpdate() override { ++updates; }
  // The boxes are centred on -2, 0 and 2, so the floor runs from -3 to 3 in x and z with its top
  // at y = 0. The point (2, 0, 2) sampled below is the middle of a corner box.
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSources() override {
    std::vector<engine::NavMeshBuildSource> floor;
    for (int x = -1; x <= 1; ++x)
      for (int z = -1; z <= 1; ++z)
        floor.push_back(engine::NavMeshBuildSource::Box(
            glm::translate(engine::Mat4(1.0f), engine::Vec3(2.0f * x, -0.25f, 2.0f * z)), engine::Vec3(2, 0.5f, 2), 0));
    return floor;
  }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSourcesNotNavigate() override { return {}; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSource(const Kelvash::Level::MapObject*, bool, bool) override {
    return {};
  }
  // The co_return makes this a coroutine that finishes without waiting; with an empty body it
  // would be a plain function that returns no Routine.
  engine::Routine WaitDestroyPlatfor() override { co_return; }

 protected:
  void OnEnable() override {
    // Read before the base call, because the base starts the navigation build. Read afterwards,
    // the flag could no longer show that the builder had started first.
    builderHadDataWhenEnabled = LocalNavMeshBuilder && LocalNavMeshBuilder->NavMeshData();
    BaseLevelMap::OnEnable();
  }
};

// The navigation system is built on the world's engine, so world must be declared first; it is
// also destroyed last.
struct MapWorld {
  testing_support::TestWorld world;
  engine::NavigationSystem navigation{world.GetEngine(), engine::NavigationSettings::Load(world.Assets())};
  MapWorld() {
    Kelvash::Level::RegisterLevelBaseComponents(world.Registry());
    // The reader passes on to the base map's fields, which is how the builder link and
    // TimeDestiryPlatform in the scene text reach the map.
    world.Registry().Register<FloorMap>("FloorMap", [](FloorMap& m, const engine::FieldReader& f) {
      Kelvash::Level::ReadBaseLevelMapFields(m, f);
    });
  }
};

// The builder comes after the map in the file, as an editor would save it.
constexpr const char* kLevel = R"({ "objects": [
  { "name": "Map", "components": [ { "type": "FloorMap", "LocalNavMeshBuilder": "Navigation", "TimeDestiryPlatform": 3 } ] },
  { "name": "Navigation", "position": [0.3, 0, -0.3], "components": [ { "type": "LocalNavMeshBuilder", "Size": [40, 10, 40] } ] } ] })";

}  // namespace

TEST(MapLifecycle, ALoadedMapIsTheInstanceUpdatesEveryFrameAndFindsItsNavigationBuiltAtOnce) {
  MapWorld w;
  engine::Scene& scene = w.world.LoadSceneText(kLevel, "Level");
  auto* map = scene.Find("Map")->GetComponent<FloorMap>();
  auto* builder = scene.Find("Navigation")->GetComponent<LocalNavMeshBuilder>();

  EXPECT_EQ(BaseLevelMap::Instance(), map);
  EXPECT_FLOAT_EQ(map->TimeDestiryPlatform, 3.0f);
  EXPECT_TRUE(map->builderHadDataWhenEnabled) << "the builder starts before the map";
  ASSERT_NE(builder->NavMeshData(), nullptr);
  EXPECT_FALSE(builder->NavMeshData()->IsEmpty()) << "built synchronously when the map was enabled";
  engine::NavMeshHit hit;
  EXPECT_TRUE(w.navigation.Mesh().SamplePosition(engine::Vec3(2, 0, 2), hit, 0.5f, engine::NavMeshAreas::AllAreas));

  // The count is exact: one update for each stepped frame and none from loading.
  w.world.Step(3);
  EXPECT_EQ(map->updates, 3);

  map->GetGameObject().SetActive(false);
  w.world.Step(2);
  EXPECT_EQ(map->updates, 3) << "a disabled map leaves the scheduler";
  EXPECT_EQ(BaseLevelMap::Instance(), map) << "only destroying it clears the instance";

  // Unloading destroys the map and the builder, so the pointers taken above must not be followed
  // after this.
  w.world.Scenes().UnloadScene(scene);
  EXPECT_EQ(BaseLevelMap::Instance(), nullptr);
}

TEST(MapLifecycle, TheBuilderTakesItsOwnTransformWhenNothingIsTrackedAndSnapsTheBoxToATenthOfItsSize) {
  MapWorld w;
  engine::Scene& scene = w.world.LoadSceneText(kLevel, "Level");
  auto* builder = scene.Find("Navigation")->GetComponent<LocalNavMeshBuilder>();
  EXPECT_EQ(builder->Tracked.Get(), &builder->GetTransform());

  // The builder stands at (0.3, 0, -0.3). With a step of 4, x gives floor(0.075) = 0 and z gives
  // floor(-0.075) = -1, hence -4; rounding to the nearest would give 0 for both.
  engine::NavMeshBounds bounds = builder->QuantizedBounds();
  // Size 40 x 10 x 40 snaps x and z to multiples of 4, y to multiples of 1, downwards.
  EXPECT_EQ(bounds.center, engine::Vec3(0.0f, 0.0f, -4.0f));
  EXPECT_EQ(bounds.size, engine::Vec3(40, 10, 40));

  builder->Tracked = nullptr;
  // 9.9 snaps down to 8 and -0.5 down to -1, while 4 is already a multiple and stays.
  builder->GetTransform().SetPosition(engine::Vec3(9.9f, -0.5f, 4.0f));
  EXPECT_EQ(builder->QuantizedBounds().center, engine::Vec3(8.0f, -1.0f, 4.0f))
      << "a tracked transform that is gone falls back to the builder's own";
}

TEST(MapLifecycle, AnAsynchronousRebuildIsHandedBackOnALaterFrameAndDisablingTheBuilderRemovesItsData) {
  MapWorld w;
  engine::Scene& scene = w.world.LoadSceneText(kLevel, "Level");
  auto* map = scene.Find("Map")->GetComponent<FloorMap>();
  auto* builder = scene.Find("Navigation")->GetComponent<LocalNavMeshBuilder>();
  // Taken before the rebuild, so that the check below can tell one new version from none or
  // several.
  uint64_t version = builder->NavMeshData()->Version();

  auto op = builder->UpdateNavMeshAsync(map->GetNavMeshBuildSources());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(builder->LastOperation(), op);
  // This has to be checked before any frame is stepped, since the result is handed over during
  // later frames.
  EXPECT_FALSE(op->IsDone()) << "nobody waits for it";
  w.world.Step(6);
  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(builder->NavMeshData()->Version(), version + 1);

  builder->GetGameObject().SetActive(false);
  engine::NavMeshHit hit;
  EXPECT_FALSE(w.navigation.Mesh().SamplePosition(engine::Vec3(2, 0, 2), hit, 0.5f, engine::NavMeshAreas::AllAreas));
  // A disabled builder starts no operation and returns null, so callers must check before they
  // wait on the result.
  EXPECT_EQ(builder->UpdateNavMeshAsync(map->GetNavMeshBuildSources()), nullptr);
}

TEST(MapLifecycle, TheBuilderKeepsItsDataInTheNavigationOfTheEngineItsSceneRunsInWhileANewerEngineRuns) {
  // Loaded after both worlds exist, so a builder that looked up the newest engine would pick the
  // second one.
  MapWorld first;
  MapWorld second;  // the newest engine: what a run-wide look-up would find
  engine::Scene& scene = first.world.LoadSceneText(
      R"({ "objects": [ { "name": "Navigation", "components": [ { "type": "LocalNavMeshBuilder", "Size": [40, 10, 40] } ] } ] })",
      "Level");
  auto* builder = scene.Find("Navigation")->GetComponent<LocalNavMeshBuilder>();
  ASSERT_NE(builder->NavMeshData(), nullptr);
  // There is no map in this scene, so the test hands over the floor itself: 6 x 6 around the
  // origin, which covers the point (1, 0, 1).
  builder->UpdateNavMesh({engine::NavMeshBuildSource::Box(glm::translate(engine::Mat4(1.0f), engine::Vec3(0, -0.25f, 0)),
                                                          engine::Vec3(6, 0.5f, 6), 0)});
  engine::NavMeshHit hit;
  const engine::Vec3 onFloor(1, 0, 1);
  EXPECT_TRUE(first.navigation.Mesh().SamplePosition(onFloor, hit, 0.5f, engine::NavMeshAreas::AllAreas));
  EXPECT_FALSE(second.navigation.Mesh().SamplePosition(onFloor, hit, 0.5f, engine::NavMeshAreas::AllAreas));

  builder->GetGameObject().SetActive(false);
  EXPECT_FALSE(first.navigation.Mesh().SamplePosition(onFloor, hit, 0.5f, engine::NavMeshAreas::AllAreas))
      << "taken out of the navigation it was put in";
}
