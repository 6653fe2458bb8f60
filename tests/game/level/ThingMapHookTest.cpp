// Items and breakable obstacles on a map: an item leaves after a ring when its cell
// no longer holds a standing, free ground tile; a broken obstacle leaves its cell.
// The map here is a small stand-in answering from a rule, so each case is plain.
#include <vector>

#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/ItemBuff.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/obstacle/BrokenLet.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Items::ItemBuff;
using Kelvash::Level::BaseLet;
using Kelvash::Level::BaseLevelMap;
using Kelvash::Level::MapObject;
using Torvane::LifetimeManagement::LifetimePool;

// Cells with x < 0 have fallen; every other cell holds a standing, free tile.
class HalfFallenMap final : public BaseLevelMap {
 public:
  engine::Vec3 GetPositon(engine::Vec3) override { return Vec3(0.0f); }
  bool IsCellExist(engine::Vec3 pos) override { return pos.x >= 0.0f; }
  bool IsEmptyPos(engine::Vec3 pos) override { return pos.x >= 0.0f; }
  bool IsPointDangerous(engine::Vec3) override { return false; }
  void TurnOffLet(BaseLet& let) override { turnedOff.push_back(&let); }
  bool IsPlatformActiveAndEmpty(engine::Vec3 pos) override { return pos.x >= 0.0f; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSources() override { return {}; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSourcesNotNavigate() override { return {}; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSource(const MapObject*, bool, bool) override { return {}; }
  engine::Routine WaitDestroyPlatfor() override { co_return; }

  std::vector<BaseLet*> turnedOff;
};

class MapHook : public PiecesTest {
 protected:
  MapHook() {
    shield = world.PrefabFromText(R"({"name": "Shield", "components": [ {"type": "ItemBuff"} ]})", "shield.json");
  }
  ItemBuff* Drop(Vec3 at) { return LifetimePool::GetInstance<ItemBuff>(shield, at, engine::QuatIdentity); }
  static bool Out(ItemBuff* item) { return item->GetGameObject().ActiveSelf(); }

  engine::PrefabPtr shield;
};

TEST_F(MapHook, AfterARingOnlyItemsWhoseCellIsGoneLeave) {
  ItemBuff* early = Drop(Vec3(-1, 0, 0));  // dropped before the map exists: it never hears of rings
  HalfFallenMap& map = world.Spawn("Map").AddComponent<HalfFallenMap>();
  ItemBuff* gone = Drop(Vec3(-1, 0, 0));
  ItemBuff* kept = Drop(Vec3(2, 0, 0));
  EXPECT_EQ(map.OnMapUpdate.Count(), 2u);
  map.OnMapUpdate.Invoke();
  EXPECT_FALSE(Out(gone));
  EXPECT_TRUE(Out(kept));
  EXPECT_TRUE(Out(early));
  EXPECT_EQ(map.OnMapUpdate.Count(), 1u) << "an item back in the pool no longer listens";
  kept->Deactivate();
  EXPECT_EQ(map.OnMapUpdate.Count(), 0u);
}

TEST_F(MapHook, ABrokenObstacleLeavesItsCellOnceThroughTheMap) {
  HalfFallenMap& map = world.Spawn("Map").AddComponent<HalfFallenMap>();
  engine::Scene& scene = LoadObjects(R"({ "name": "Crates", "components": [ {"type": "BrokenLet"}, {"type": "BoxCollider"} ] })");
  auto& crates = Find<Kelvash::Level::BrokenLet>(scene, "Crates");
  crates.Break();
  crates.Break();
  ASSERT_EQ(map.turnedOff.size(), 1u);
  EXPECT_EQ(map.turnedOff[0], &crates);
}

}  // namespace
}  // namespace level_tests
