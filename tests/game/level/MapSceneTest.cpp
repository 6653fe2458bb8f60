/*
 * Checks that a level map survives being written to JSON and loaded back, and that a bad reference
 * inside the stored grid is reported with its exact place. The first test fills the grid from one
 * scene's pieces, writes it, unloads that scene and loads the same objects with the written node
 * in its place. The second loads a hand-written grid whose cell names an object that does not
 * exist. Both go through the same scene template, so only the map component's node differs between
 * loads.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Scene.h"
#include "game/level/base/LevelBaseComponents.h"
#include "game/level/map/LevelMapComponents.h"
#include "tests/game/level/MapFixture.h"

namespace map_tests {
namespace {

class MapSceneTest : public MapTest {
 protected:
  MapSceneTest() {
    // The reader lets scene text set a tile's size; RecordingLet below has no reader, so its node
    // needs nothing but the type.
    world.Registry().Register<RecordingTile>("RecordingTile", [](RecordingTile& t, const engine::FieldReader& f) {
      f.Read("size", t.size);
    });
    world.Registry().Register<RecordingLet>("RecordingLet");
    Kelvash::Level::RegisterLevelBaseComponents(world.Registry());
    Kelvash::Level::RegisterLevelMapComponents(world.Registry());
  }
  // An L of three tiles (no tile in the corner cell 0, 0) with a rock, as a level file
  // stores it; `map` is the map component's node.
  static std::string Level(const nlohmann::json& map) {
    nlohmann::json scene = nlohmann::json::parse(R"({ "objects": [
      { "name": "Navigation", "components": [ { "type": "LocalNavMeshBuilder", "Size": [40, 10, 40] } ] },
      { "name": "Arena", "children": [
        { "name": "T10", "position": [4, 0, 2], "components": [ { "type": "RecordingTile", "size": 2 } ] },
        { "name": "T01", "position": [2, 0, 4], "components": [ { "type": "RecordingTile", "size": 2 } ] },
        { "name": "T11", "position": [4, 0, 4], "components": [ { "type": "RecordingTile", "size": 2 } ] },
        { "name": "Rock", "position": [4, 0, 4], "components": [ { "type": "RecordingLet" } ] } ] } ] })");
    scene["objects"].push_back({{"name", "Map"}, {"components", nlohmann::json::array({map})}});
    return scene.dump();
  }
};

TEST_F(MapSceneTest, AGridWrittenWithTheSceneIsTheGridALoadedLevelPlaysOn) {
  engine::Scene& authored = world.LoadSceneText(Level({{"type", "LevelMap"}, {"Size", 2}}), "Authoring");
  auto* map = authored.Find("Map")->GetComponent<LevelMap>();
  // The grid is filled from the pieces standing in the scene, and must be without complaint before
  // it is worth writing.
  ASSERT_TRUE(map->SetMap().Clean());
  nlohmann::json written = Kelvash::Level::WriteLevelMap(*map);
  written["LocalNavMeshBuilder"] = "Navigation";
  written["MinRows"] = 5;
  // The С in this key is the Cyrillic letter, as in the member's name; typed with a Latin C it
  // would be a different key.
  written["TimeСonstriction"] = 30;
  // Unloaded first, so that the instance compared below can only be the loaded level's map.
  world.Scenes().UnloadScene(authored);

  engine::Scene& level = world.LoadSceneText(Level(written), "Level");
  auto* loaded = level.Find("Map")->GetComponent<LevelMap>();
  EXPECT_EQ(Kelvash::Level::BaseLevelMap::Instance(), loaded);
  EXPECT_EQ(loaded->MinRows, 5);
  EXPECT_FLOAT_EQ(loaded->TimeСonstriction, 30.0f);
  ASSERT_EQ(loaded->CountX(), 2);
  ASSERT_EQ(loaded->CountY(), 2);
  EXPECT_EQ(loaded->Item(0, 0), nullptr);
  EXPECT_EQ(loaded->Item(1, 1)->Platform, level.Find("Arena/T11")->GetComponent<RecordingTile>());
  EXPECT_EQ(loaded->Item(1, 1)->AddObject, level.Find("Arena/Rock")->GetComponent<RecordingLet>());
  // Cell centres lie 2 apart, at 2 and 4: x = 2.2 is nearest to 2 and z = 4.1 to 4, hence column
  // 0, row 1.
  EXPECT_EQ(loaded->GetIndex(Vec3(2.2f, 0, 4.1f)), CellIndex(0, 1));
  EXPECT_FALSE(loaded->LocalNavMeshBuilder->NavMeshData()->IsEmpty()) << "built when the level was enabled";

  // An older file without the origin takes it from any tile.
  written.erase("Origin");
  // Tile T10 must still get column 1, row 0, although no tile stands in the corner cell. The
  // earlier level stays loaded, so the map is looked up in this scene and not through the
  // instance.
  engine::Scene& old = world.LoadSceneText(Level(written), "Old");
  EXPECT_EQ(old.Find("Map")->GetComponent<LevelMap>()->GetIndex(Vec3(4, 0, 2)), CellIndex(1, 0));
}

TEST_F(MapSceneTest, AGridCellNamingAMissingObjectIsAContentErrorNamingTheCell) {
  // In these brace lists name and value pairs make an object and anything else an array: one
  // column with two rows, an empty cell and then the broken one.
  nlohmann::json map = {{"type", "LevelMap"},
                        {"Columns", {{{"Rows", {nullptr, {{"Platform", "Arena/Nowhere"}}}}}}}};
  try {
    world.LoadSceneText(Level(map), "Broken");
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(e.JsonPath().find("/Columns/0/Rows/1/Platform"), std::string::npos) << e.JsonPath();
  }
}

}  // namespace
}  // namespace map_tests
