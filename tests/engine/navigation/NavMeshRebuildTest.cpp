/*
 * Rebuilds or alters a floor made of separate tiles and checks how the path along its middle row
 * reacts. TileGrid supplies one source per tile, so a test drops or re-marks tiles in the list and
 * hands the whole list to World::Build again. Paths run between the same two points, which makes
 * the results comparable.
 */
#include <gtest/gtest.h>

#include "NavScenes.h"
#include "engine/navigation/NavMeshAreas.h"

using namespace nav_test;
using engine::NavMeshPathStatus;

namespace {
// Five columns by three rows of 2-unit tiles; the path runs along the middle row.
constexpr int kColumns = 5, kRows = 3;
// Centre of the first column: (0 - 2) * 2 = -4. The other end is the centre of the last column.
const Vec3 kFrom{-4, 0, 0};
const Vec3 kTo{4, 0, 0};
// Must match the order in which TileGrid appends: (2, 1) gives 1 * 5 + 2 = 7, the middle tile.
int TileIndex(int column, int row) { return row * kColumns + column; }
}  // namespace

TEST(NavMeshRebuild, RemovingAFloorTileAndRebuildingSendsThePathRoundTheHole) {
  engine::NavMeshBuilder builder;
  World world;
  auto tiles = TileGrid(kColumns, kRows, 2.0f);
  ASSERT_TRUE(world.Build(builder, tiles));
  auto before = world.Path(kFrom, kTo);
  ASSERT_EQ(before.status, NavMeshPathStatus::Complete);
  ASSERT_EQ(before.corners.size(), 2u) << "straight along the middle row";

  // Copied before the erase, since its footprint is needed after the tile has left the list.
  auto hole = tiles[TileIndex(2, 1)];
  tiles.erase(tiles.begin() + TileIndex(2, 1));
  ASSERT_TRUE(world.Build(builder, tiles));
  auto after = world.Path(kFrom, kTo);

  ASSERT_EQ(after.status, NavMeshPathStatus::Complete);
  EXPECT_GT(after.corners.size(), 2u);
  EXPECT_FALSE(PathTouchesFootprint(after.corners, hole, 0.3f)) << Describe(after.corners);
  EXPECT_EQ(world.data.Version(), 2u);
}

TEST(NavMeshRebuild, RemovingAWholeColumnOfTilesLeavesNoCompletePath) {
  engine::NavMeshBuilder builder;
  World world;
  auto tiles = TileGrid(kColumns, kRows, 2.0f);
  std::vector<engine::NavMeshBuildSource> split;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (c != 2) split.push_back(tiles[TileIndex(c, r)]);
  ASSERT_TRUE(world.Build(builder, split));

  auto path = world.Path(kFrom, kTo);

  ASSERT_NE(path.status, NavMeshPathStatus::Complete);
  // Either no path or a partial one is accepted. The missing column covers x from -1 to 1, so a
  // partial path has to end on the near side of it.
  if (path.status == NavMeshPathStatus::Partial) {
    EXPECT_LT(path.corners.back().x, -1.0f);
  }
}

TEST(NavMeshRebuild, AnAboutToFallRingKeepsTheTilesWalkableForAllAreasOnly) {
  engine::NavMeshBuilder builder;
  World world;
  auto tiles = TileGrid(kColumns, kRows, 2.0f);
  // The middle column flashes: still there, but about to fall.
  for (int r = 0; r < kRows; ++r) tiles[TileIndex(2, r)].area = engine::NavMeshAreas::AboutToFall;
  ASSERT_TRUE(world.Build(builder, tiles));

  EXPECT_EQ(world.Path(kFrom, kTo).status, NavMeshPathStatus::Complete);
  EXPECT_NE(world.Path(kFrom, kTo, engine::NavMeshAreas::WalkableMask).status, NavMeshPathStatus::Complete);
}
