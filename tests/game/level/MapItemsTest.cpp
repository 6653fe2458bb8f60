// Items lying on a real map when its rings fall: the map's answer after a ring decides
// which stay. Tiles and obstacles are the shipped kinds, built from scene text.
#include <string>

#include "engine/navigation/NavigationSystem.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/ItemBuff.h"
#include "game/level/base/LevelBaseComponents.h"
#include "game/level/map/LevelMap.h"
#include "game/level/map/LevelMapComponents.h"
#include "game/level/obstacle/BrokenLet.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Items::ItemBuff;
using Kelvash::Level::LevelMap;
using Torvane::LifetimeManagement::LifetimePool;

// Holds a 5 x 5 arena whose map is built and switched on before the test body runs. A tile's row
// is x / 2 and its column z / 2, so ring 0 is rows and columns 0 and 4.
class MapItems : public PiecesTest {
 protected:
  MapItems() {
    // The scene text names these component types, so they must be registered before it is loaded.
    Kelvash::Level::RegisterLevelBaseComponents(world.Registry());
    Kelvash::Level::RegisterLevelMapComponents(world.Registry());
    shield = world.PrefabFromText(R"({"name": "Shield", "components": [ {"type": "ItemBuff"} ]})", "shield.json");
    // 5 x 5 ground tiles of 2 units; a rock at row 1, column 2 and a crate at row 3, column 2.
    std::string objects = R"({ "name": "Navigation", "components": [ {"type": "LocalNavMeshBuilder", "Size": [30, 10, 30]} ] },
                             { "name": "Arena", "children": [)";
    // The r + c test drops the comma before the first tile alone, keeping the JSON list valid. A
    // centre at y = -0.25 with height 0.5 puts the ground's top at 0, where the items lie.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        objects += std::string(r + c ? "," : "") + R"({"name": "G)" + std::to_string(r) + std::to_string(c) +
                   R"(", "position": [)" + std::to_string(2 * r) + ", -0.25, " + std::to_string(2 * c) +
                   R"(], "components": [ {"type": "BoxCollider", "size": [2, 0.5, 2]}, {"type": "GroundPlatform"} ]})";
    objects += R"(, { "name": "Rock", "position": [2, 0, 4], "components": [
                      {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}, {"type": "NotBrockenLet"} ] },
                    { "name": "Crate", "position": [6, 0, 4], "components": [
                      {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}, {"type": "BrokenLet"} ] } ] },
                  { "name": "Map", "active": false, "components": [ {"type": "LevelMap", "Size": 2,
                      "TimeDestiryPlatform": 1, "TimeСonstriction": 100, "LocalNavMeshBuilder": "Navigation"} ] })";
    scene = &LoadObjects(objects, "MapItems");
    map = &Find<LevelMap>(*scene, "Map");
    // The map is loaded inactive so that its grid is filled before it is switched on. EXPECT is
    // used because an ASSERT cannot return from a constructor.
    EXPECT_TRUE(map->SetMap().Clean());
    map->GetGameObject().SetActive(true);
  }
  // The returned pointer is still read after the item has left, since leaving switches its object
  // off.
  ItemBuff* Drop(Vec3 at) { return LifetimePool::GetInstance<ItemBuff>(shield, at, engine::QuatIdentity); }
  static bool Out(ItemBuff* item) { return item->GetGameObject().ActiveSelf(); }

  // Member initialisers run before the constructor body, so the navigation exists when the scene
  // with its builder loads.
  engine::NavigationSystem navigation{world.GetEngine(), engine::NavigationSettings::Load(world.Assets())};
  engine::PrefabPtr shield;
  engine::Scene* scene = nullptr;
  LevelMap* map = nullptr;
};

TEST_F(MapItems, AfterARingFallsItemsOnItsCellsAndBesideStandingObstaclesLeaveAndItemsOnFreeGroundStay) {
  // By x / 2 and z / 2 the four items lie in cells (0, 2), (2, 2), (1, 2) and (3, 2). Just the
  // first is on ring 0, so the other three depend on the obstacle in their cell.
  ItemBuff* onRing = Drop(Vec3(0, 0, 4));
  ItemBuff* onFreeTile = Drop(Vec3(4, 0, 4));
  ItemBuff* byRock = Drop(Vec3(2.3f, 0, 3.8f));
  ItemBuff* byBrokenCrate = Drop(Vec3(6, 0, 4));
  Find<Kelvash::Level::BrokenLet>(*scene, "Arena/Crate").Break();
  ASSERT_EQ(map->Item(3, 2)->AddObject, nullptr) << "the crate left its cell";

  int fallen = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&fallen};
  map->OnMapUpdate.Add<&Counter::On>(&counter);
  world.Step();  // ring 0 starts: its tiles flash for 1 s
  EXPECT_TRUE(Out(onRing)) << "items stay while the ring only flashes";
  while (fallen == 0 && map->Elapsed() < 3.0f) world.Step();
  // The loop also gives up at 3 seconds of map time, so a ring that fails to fall ends here rather
  // than hanging the test.
  ASSERT_EQ(fallen, 1);

  EXPECT_FALSE(Out(onRing)) << "its tile switched off";
  EXPECT_TRUE(Out(onFreeTile));
  EXPECT_FALSE(Out(byRock)) << "a standing obstacle holds the cell";
  EXPECT_TRUE(Out(byBrokenCrate)) << "a broken obstacle no longer does";
  // The counter is a local and the map outlives this body, so the listener has to be taken off
  // first.
  map->OnMapUpdate.Remove<&Counter::On>(&counter);
}

}  // namespace
}  // namespace level_tests
