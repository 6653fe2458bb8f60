/*
 * Asks a square map about its cells: which are dangerous, which exist, which are free to stand on,
 * and what each adds to the navigation mesh. The tests lay out recording tiles and obstacles
 * first, then add the map, because SetMap collects what is already in the scene. Those that need
 * rings go on to switch the map on and step one frame, which starts ring 0. The last two look at
 * SetMap itself, with two tiles in one cell and with no tiles.
 */
#include "engine/core/Log.h"
#include "tests/game/level/MapFixture.h"

namespace map_tests {
namespace {

TEST_F(MapTest, IsPointDangerousCoversTheNextTwoRingsOnTheLowSideTheNextOneOnTheHighSideAndAllOutside) {
  SquareTiles(9, 9, 2.0f, Vec3(-8, 0, -8));
  LevelMap& map = AddMap(2.0f);
  // With minimums of 6, 2k stays below them for k = 0 and k = 1, so the ring rule applies in both
  // tables.
  map.MinRows = 6;
  map.MinColumns = 6;
  map.TimeСonstriction = 100.0f;
  Build(map);

  struct Case {
    int row, column;
    bool dangerous;
  };
  // Rows run along x and columns along z, from the corner at (-8, -8).
  auto at = [](int r, int c) { return Vec3(-8.0f + 2.0f * r, 0.0f, -8.0f + 2.0f * c); };
  // Before any ring (k = 0): rows/columns <= 1 and >= 8 are dangerous.
  const Case before[] = {{1, 4, true}, {2, 4, false}, {4, 1, true}, {4, 2, false}, {7, 4, false}, {8, 4, true},
                         {4, 7, false}, {4, 8, true}, {4, 4, false}};
  for (const Case& c : before)
    EXPECT_EQ(map.IsPointDangerous(at(c.row, c.column)), c.dangerous) << "k=0 cell " << c.row << ", " << c.column;
  EXPECT_TRUE(map.IsPointDangerous(Vec3(30, 0, 0))) << "outside the grid";

  world.Step();  // ring 0 starts: k = 1
  // With k = 1 the low limit moves from 1 to 2 and the high one from 8 to 7, so cells (2, 4) and
  // (7, 4) change to dangerous.
  const Case after[] = {{2, 4, true}, {3, 4, false}, {6, 4, false}, {7, 4, true}, {4, 2, true}, {4, 7, true}};
  for (const Case& c : after)
    EXPECT_EQ(map.IsPointDangerous(at(c.row, c.column)), c.dangerous) << "k=1 cell " << c.row << ", " << c.column;

  // k is still 1, so 2k = 2 now meets both minimums; even positions outside the grid stop counting
  // as dangerous.
  map.MinRows = 2;
  map.MinColumns = 2;
  EXPECT_FALSE(map.IsPointDangerous(at(0, 0))) << "2k reaches both minimums: nowhere is dangerous";
  EXPECT_FALSE(map.IsPointDangerous(Vec3(30, 0, 0)));
}

TEST_F(MapTest, CellsAreFoundFromTheStoredOriginEvenWhenCellZeroZeroHasNoTile) {
  // A plus-shaped arena: no tile at any corner of its 3 x 3 grid.
  for (auto [r, c] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}})
    AddTile(Vec3(10.0f + 2.0f * r, 0.0f, 20.0f + 2.0f * c), "Tile_" + std::to_string(r) + "_" + std::to_string(c));
  LevelMap& map = AddMap(2.0f);
  Build(map);
  ASSERT_EQ(map.CountX(), 3);
  ASSERT_EQ(map.CountY(), 3);
  // The smallest x, 10, comes from tile 0_1 and the smallest z, 20, from tile 1_0. The origin is
  // thus put together from two tiles, and none stands on it.
  EXPECT_EQ(map.Item(0, 0), nullptr);

  struct Case {
    Vec3 pos;
    CellIndex cell;
  };
  // 9.1 is -0.45 cells from the origin and rounds to row 0, while 8.9 is -0.55 and rounds to -1,
  // outside. At the far end 14.9 gives 2.45 and 15.1 gives 2.55, past the last row.
  const Case cases[] = {{Vec3(12, 0, 22), {1, 1}}, {Vec3(10.9f, 3, 22), {0, 1}}, {Vec3(11.0f, 0, 22), {0, 1}},
                        {Vec3(13.0f, 0, 22), {2, 1}}, {Vec3(9.1f, 0, 20), {0, 0}}, {Vec3(8.9f, 0, 20), {-1, -1}},
                        {Vec3(14.9f, 0, 24), {2, 2}}, {Vec3(15.1f, 0, 24), {-1, -1}}};
  // (11 - 10) / 2 = 0.5 rounds to the even 0, (13 - 10) / 2 = 1.5 to the even 2.
  for (const Case& c : cases) EXPECT_EQ(map.GetIndex(c.pos), c.cell) << c.pos.x << ", " << c.pos.z;
  EXPECT_EQ(map.GetPositon(Vec3(12.4f, 0, 19.6f)), Vec3(12, 0, 20));
  // The zero vector could also be a real tile's position, so IsCellExist is the way to tell the
  // two apart.
  EXPECT_EQ(map.GetPositon(Vec3(10, 0, 20)), Vec3(0.0f)) << "an empty cell";
  EXPECT_TRUE(map.IsCellExist(Vec3(12, 0, 24)));
  EXPECT_FALSE(map.IsCellExist(Vec3(14, 0, 24)));
}

TEST_F(MapTest, ACellIsActiveAndEmptyOnlyOnStandingGroundWithoutAStandingObstacle) {
  auto tiles = SquareTiles(1, 5);
  // The water adds a second row with a tile in column 0 alone, which leaves the rest of that row
  // without records.
  AddTile<RecordingWater>(Vec3(1, 0, 0), "Water");
  RecordingLet& rock = AddLet(Vec3(0, 0, 1), "Rock");
  RecordingLet& knocked = AddLet(Vec3(0, 0, 2), "Knocked");
  LevelMap& map = AddMap();
  Build(map);
  // Knocked over after the build, so the obstacle is already recorded in its cell. IsEmptyPos
  // still counts that record, while IsPlatformActiveAndEmpty asks whether the obstacle stands.
  knocked.Knock();
  tiles[0][3]->standing = false;

  struct Case {
    Vec3 pos;
    bool freeGround;
    bool emptyPos;
    const char* what;
  };
  const Case cases[] = {
      {Vec3(0, 0, 0), true, true, "standing ground, no obstacle"},
      {Vec3(0, 0, 1), false, false, "a standing obstacle"},
      {Vec3(0, 0, 2), true, false, "an obstacle that no longer stands"},
      {Vec3(0, 0, 3), false, true, "ground switched off"},
      {Vec3(1, 0, 0), false, true, "water"},
      {Vec3(1, 0, 1), false, false, "an entry with no record"},
      {Vec3(-5, 0, 0), false, false, "outside"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.IsPlatformActiveAndEmpty(c.pos), c.freeGround) << c.what;
    EXPECT_EQ(map.IsEmptyPos(c.pos), c.emptyPos) << c.what;
  }
  (void)rock;
}

TEST_F(MapTest, NavigationSourcesSkipWaterAndWhatStandsOnItAndMarkTheFlashingRingAboutToFall) {
  SquareTiles(4, 4);
  AddTile<RecordingWater>(Vec3(0, 0, 5), "Water");  // grows the grid by a column of one tile
  AddLet(Vec3(0, 0, 5), "RockOnWater");
  AddLet(Vec3(1, 0, 1), "Rock");
  LevelMap& map = AddMap();
  map.TimeСonstriction = 100.0f;
  Build(map);

  // Counts the sources by area number, which is used as an index and so must be below 16.
  auto areas = [](const std::vector<engine::NavMeshBuildSource>& sources) {
    std::vector<int> count(16, 0);
    for (const auto& s : sources) ++count[static_cast<size_t>(s.area)];
    return count;
  };
  auto before = areas(map.GetNavMeshBuildSources());
  EXPECT_EQ(before[0], 16) << "every ground tile, not the water";
  EXPECT_EQ(before[1], 1) << "the rock on ground, not the one on water";
  EXPECT_TRUE(map.GetNavMeshBuildSource(map.Item(0, 5), true, true).empty());
  EXPECT_TRUE(map.GetNavMeshBuildSource(nullptr, true, true).empty());

  world.Step();  // ring 0 of the 4 x 6 grid starts flashing
  auto flashing = areas(map.GetNavMeshBuildSources());
  EXPECT_EQ(flashing[0], 6) << "rows 1..2 of columns 1..4 (column 4 holds no tile)";
  // Ten of the 16 ground tiles lie on the ring. Corners (0, 0) and (3, 0) are listed twice, which
  // makes 12; the other two corners are water and an empty cell and add nothing.
  EXPECT_EQ(flashing[4], 12) << "the ring's ground as about to fall, its corners listed twice";
  EXPECT_EQ(flashing[1], 1) << "the rock inside the ring";
}

TEST_F(MapTest, ASecondTileInACellReplacesTheFirstAndIsReportedWithItsName) {
  engine::LogCapture log;
  AddTile(Vec3(0, 0, 0), "First");
  AddTile(Vec3(0.2f, 0, 0.1f), "Second");
  RecordingTile& other = AddTile(Vec3(1, 0, 0), "Other");
  LevelMap& map = AddMap();
  auto report = map.SetMap();
  EXPECT_EQ(map.Item(0, 0)->Platform->Name(), "Second");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].Describe(), "cell (row 0, column 0): tiles 'First' and 'Second' fall into the same cell");
  EXPECT_TRUE(log.Contains("First"));

  // Row 3 and column 2 lie beyond the built grid, so it grows to 4 rows, counted by CountX, and 3
  // columns, counted by CountY.
  map.SetCell(3, 2, &other);
  EXPECT_EQ(map.Item(3, 2)->Platform, &other);
  EXPECT_EQ(map.CountY(), 3) << "SetCell grows the grid";
  EXPECT_EQ(map.CountX(), 4);
  EXPECT_NE(map.Item(3, 0), nullptr) << "with empty records in every column";
}

TEST_F(MapTest, AnEmptySceneLeavesTheGridAsItWasWithAnError) {
  engine::LogCapture log;
  LevelMap& map = AddMap();
  // Gives the grid a known size, so the check below can tell an untouched grid from a cleared one.
  map.SetSize(2, 3);
  auto report = map.SetMap();
  EXPECT_FALSE(report.built);
  EXPECT_EQ(map.CountY(), 3);
  EXPECT_TRUE(log.Contains("Map is empty!!!"));
}

}  // namespace
}  // namespace map_tests
