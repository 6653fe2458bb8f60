/*
 * Checks how the hex map turns a position into a cell and a cell into a position. The first test
 * calls the static conversions directly, without a world. The other two place recording tiles
 * through the fixture and let SetMap sort them into cells: one expects a clean report and finds
 * the tiles again, the other provokes a shared cell and a tile left of the grid.
 */
#include "tests/game/level/MapFixture.h"

namespace map_tests {
namespace {

TEST(MapHex, TheConversionRoundsHalvesToEvenAtCellBoundaries) {
  struct Case {
    float dx, dz;
    CellIndex cell;
    const char* why;
  };
  // At size 1 the columns lie 1.5 apart in z, so dz 2.25 is column 1.5 and dz 3.75 is column 2.5.
  // Both round to 2, where rounding halves up would give 2 and 3.
  const Case cases[] = {
      {0.0f, 0.0f, {0, 0}, "the first cell"},
      {0.0f, 0.75f, {0, 0}, "column 0.5 rounds to the even 0"},
      {0.0f, 1.5f, {0, 1}, "b = -0.5 rounds to the even 0"},
      {0.0f, 2.25f, {0, 2}, "column 1.5 rounds to the even 2"},
      {0.0f, 3.75f, {0, 2}, "column 2.5 rounds to the even 2"},
      {0.0f, 4.5f, {-1, 3}, "b = -1.5 rounds to the even -2: left of the shifted line"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexCubeLevelMap::PixelToMatrix(c.dx, c.dz, 1.0f), c.cell) << c.why;

  for (float size : {1.0f, 1.15f})
    for (int column = 0; column < 6; ++column)
      for (int row = 0; row < 6; ++row) {
        // The offset is a 2D vector whose y holds the distance along world z.
        engine::Vec2 offset = HexCubeLevelMap::CellOffset(row, column, size);
        EXPECT_EQ(HexCubeLevelMap::PixelToMatrix(offset.x, offset.y, size), CellIndex(row, column))
            << "centre of " << row << ", " << column << " at size " << size;
        // Just inside the cell's flat side along x.
        engine::Vec2 nudged = offset + engine::Vec2(0.8f * size, 0.0f);
        // A hexagon with corner radius size reaches about 0.866 size along x from its centre, so
        // 0.8 is still inside.
        EXPECT_EQ(HexCubeLevelMap::PixelToMatrix(nudged.x, nudged.y, size), CellIndex(row, column));
      }
}

TEST_F(MapTest, AHexGridBuiltFromItsTilesFindsEachTileInItsOwnCell) {
  const Vec3 origin(-7.0f, 0.0f, 3.0f);
  const float size = 1.2f;
  std::vector<std::pair<CellIndex, RecordingTile*>> tiles;
  // Even columns get rows 0 to 3 and odd ones rows 1 to 4, which makes 20 tiles.
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 4 + column % 2; ++row) {
      if (column % 2 == 1 && row == 0) continue;  // odd lines start half a cell further on
      engine::Vec2 o = HexCubeLevelMap::CellOffset(row, column, size);
      tiles.push_back({CellIndex(row, column), &AddTile(origin + Vec3(o.x, 0, o.y), "Hex")});
    }
  AddLet(origin + Vec3(HexCubeLevelMap::CellOffset(2, 3, size).x, 0, HexCubeLevelMap::CellOffset(2, 3, size).y), "Rock");
  auto& map = AddMap<HexCubeLevelMap>(size);
  auto report = Build(map);
  ASSERT_TRUE(report.Clean()) << (report.problems.empty() ? "" : report.problems[0].Describe());
  EXPECT_FLOAT_EQ(map.MinRow(), origin.x);
  EXPECT_FLOAT_EQ(map.MinColumn(), origin.z);
  for (auto [cell, tile] : tiles) {
    EXPECT_EQ(map.GetIndex(tile->GetPosition()), cell);
    EXPECT_EQ(map.Item(cell.x, cell.y)->Platform, tile);
  }
  EXPECT_NE(map.Item(2, 3)->AddObject, nullptr);
  EXPECT_EQ(map.GetIndex(origin + Vec3(-3, 0, 0)), LevelMap::kOutside);
}

TEST_F(MapTest, HexTilesThatMergeOrFallLeftOfTheGridAreReportedWithTheirCell) {
  AddTile(Vec3(0, 0, 0), "A");
  AddTile(Vec3(0.4f, 0, 0), "B");                          // the same cell as A
  // 4.5 / 1.5 gives column 3, and x = 0 is the tie from the table above that rounds to row -1.
  AddTile(Vec3(0, 0, 4.5f), "Unshifted");                   // an odd line's tile at the even lines' x
  auto& map = AddMap<HexCubeLevelMap>(1.0f);
  auto report = map.SetMap();
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_EQ(report.problems[0].Describe(), "cell (row 0, column 0): tiles 'A' and 'B' fall into the same cell");
  EXPECT_EQ(report.problems[1].Describe(), "cell (row -1, column 3): tile 'Unshifted' falls outside the grid");
  EXPECT_FALSE(report.Clean());
}

}  // namespace
}  // namespace map_tests
