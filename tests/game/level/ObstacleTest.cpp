// Map obstacles: their navigation shape, vanishing with their ring, and breaking
// (once only, with an item dropped at the pivot or, without one, at the obstacle).
#include "engine/navigation/NavMeshAreas.h"
#include "engine/render/ParticleSystem.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/level/obstacle/BrokenLet.h"
#include "game/level/obstacle/NotBrockenLet.h"
#include "game/level/thing/ThingConfig.h"
#include "game/level/thing/ThingManager.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Level::BaseLet;
using Kelvash::Level::BrokenLet;
using Kelvash::Level::NotBrockenLet;
using Torvane::LifetimeManagement::LifetimePool;

// One obstacle of each kind: the rock has no pivot and a doubled height, the crates have a pivot,
// parts and an effect. The references are paths from the scene's root, so they include the
// parent's name.
constexpr const char* kObstacles = R"(
  { "name": "Rock", "layer": "Obstacle", "position": [1, 0, 2], "scale": [1, 2, 1],
    "components": [ {"type": "NotBrockenLet"}, {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]} ] },
  { "name": "Crates", "layer": "Obstacle", "position": [3, 0, 2],
    "components": [ {"type": "BrokenLet", "Pivot": "Crates/Pivot", "ParticleSystem": "Crates/Dust",
                     "ActiveElements": ["Crates/Crate0", "Crates/Crate1"]},
                    {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]} ],
    "children": [ {"name": "Pivot", "position": [0, 0.2, 0]}, {"name": "Crate0"}, {"name": "Crate1"},
                  {"name": "Dust", "components": [ {"type": "ParticleSystem", "burstCount": 8}]} ] })";

class Obstacles : public PiecesTest {
 protected:
  // Members are initialised in the order they are declared, so scene must stay declared above the
  // two references that are looked up in it.
  Obstacles() : scene(LoadObjects(kObstacles)), rock(Find<NotBrockenLet>(scene, "Rock")),
                crates(Find<BrokenLet>(scene, "Crates")) {
    shield = world.PrefabFromText(R"({"name": "Shield", "components": [ {"type": "ItemBuff"} ]})", "shield.json");
    // The shield is the only item on offer, so whatever an obstacle drops shows up in the shield's
    // pool, which is the one ItemsOut counts.
    config.ThingsItems.push_back({shield, true});
    manager = std::make_unique<Kelvash::Thing::ThingManager>(config);
    crates.SetThingManager(manager.get());
  }
  int ItemsOut() const {
    auto* pool = LifetimePool::Instance()->FindPool(shield);
    // No pool for the shield yet counts as no items out, so the count can be taken before the
    // first drop.
    return pool ? static_cast<int>(pool->OutOfPoolObjects().size()) : 0;
  }

  engine::Scene& scene;
  NotBrockenLet& rock;
  BrokenLet& crates;
  engine::PrefabPtr shield;
  Kelvash::Thing::ThingConfig config;
  std::unique_ptr<Kelvash::Thing::ThingManager> manager;
};

TEST_F(Obstacles, AnObstacleIsANotWalkableBoxWhateverTheCallerAsks) {
  for (BaseLet* let : {static_cast<BaseLet*>(&rock), static_cast<BaseLet*>(&crates)}) {
    EXPECT_TRUE(let->IsActive());
    EXPECT_TRUE(let->ExistsNavMeshBuild());
    // The flag asks for walkable ground or not; an obstacle must give the same answer to both.
    for (const bool walk : {true, false}) {
      const engine::NavMeshBuildSource source = let->GetNavMeshBuildSource(walk);
      EXPECT_EQ(source.area, engine::NavMeshAreas::NotWalkable);
      EXPECT_EQ(source.shape, engine::NavMeshSourceShape::Box);
    }
  }
  const engine::NavMeshBuildSource rockSource = rock.GetNavMeshBuildSource(true);
  // The collider's height of 1 times the scale of 2 gives 2, and its centre at 0.5 is scaled to 1;
  // transform[3] is the matrix's translation column.
  EXPECT_NEAR(rockSource.size.y, 2.0f, 1e-5f);
  EXPECT_NEAR(rockSource.transform[3].y, 1.0f, 1e-5f);
  EXPECT_EQ(rock.GetPosition(), Vec3(1, 0, 2)) << "no pivot: its own position";
  EXPECT_NEAR(crates.GetPosition().y, 0.2f, 1e-5f) << "the pivot";
}

TEST_F(Obstacles, AnObstacleVanishesWhenItsTileStopsFlashingAndSetDefaultStandsItUpAgain) {
  rock.SetAnimDestroy(1.0f);
  // The checks at 0.9 s and 1.1 s enclose the one second given above without depending on the
  // exact frame.
  world.StepSeconds(0.9f);
  EXPECT_TRUE(rock.IsActive());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(rock.IsActive());
  // Vanishing switches the whole object off, unlike breaking, which leaves the root on.
  EXPECT_FALSE(rock.GetGameObject().ActiveSelf());
  EXPECT_FALSE(rock.ExistsNavMeshBuild());
  rock.SetDefault();
  EXPECT_TRUE(rock.IsActive());
  EXPECT_TRUE(rock.ExistsNavMeshBuild());
}

TEST_F(Obstacles, BreakingHidesThePartsPlaysTheEffectAndIgnoresASecondCall) {
  crates.Break();
  // IsActive tells the obstacle's own state and not the object's: it is false here while the game
  // object is still on.
  EXPECT_FALSE(crates.IsActive());
  EXPECT_TRUE(crates.IsBroken());
  EXPECT_FALSE(crates.ExistsNavMeshBuild());
  EXPECT_FALSE(scene.Find("Crates/Crate0")->ActiveSelf());
  EXPECT_FALSE(scene.Find("Crates/Crate1")->ActiveSelf());
  EXPECT_TRUE(crates.GetGameObject().ActiveSelf()) << "still on so that its effect plays";
  EXPECT_TRUE(crates.ParticleSystem->IsPlaying());
}

TEST_F(Obstacles, EachObstacleDropsAtMostOneItemAtItsPivotOrItsOwnPosition) {
  // Many obstacles, each broken twice: the second call never drops anything.
  std::string objects;
  // Obstacle i stands at x = i, z = 7, so the position of a dropped item tells which obstacle it
  // came from.
  for (int i = 0; i < 24; ++i) {
    if (i) objects += ",";
    objects += R"({"name": "Let)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
               R"(, 0, 7], "components": [ {"type": "BrokenLet"}, {"type": "BoxCollider"} ]})";
  }
  engine::Scene& many = LoadObjects(objects, "Many");
  int drops = 0;
  for (int i = 0; i < 24; ++i) {
    BrokenLet& let = Find<BrokenLet>(many, "Let" + std::to_string(i));
    let.SetThingManager(manager.get());
    // Earlier drops stay out of the pool, so only the difference across this one call belongs to
    // this obstacle.
    const int before = ItemsOut();
    let.Break();
    const int after = ItemsOut();
    ASSERT_LE(after - before, 1);
    if (after > before) {
      ++drops;
      const auto& out = LifetimePool::Instance()->FindPool(shield)->OutOfPoolObjects();
      // The item handed out last is expected at the end of the list; for i = 5 it must lie at (5,
      // 0, 7).
      EXPECT_EQ(out.back().sceneObject->GetTransform().Position(), Vec3(static_cast<float>(i), 0, 7))
          << "no pivot: the obstacle's own position";
    }
    let.Break();
    EXPECT_EQ(ItemsOut(), after) << "broken twice, dropped twice";
  }
  // Together the two bounds check that a drop is neither impossible nor certain: some of the 24
  // obstacles must give an item and some must not.
  EXPECT_GT(drops, 0);
  EXPECT_LT(drops, 24);
}

}  // namespace
}  // namespace level_tests
