/*
 * Builds small floors from slabs, some of them marked AboutToFall, and checks how the area mask
 * given to a path query changes the route. With a walkable-only mask the marked ground is a
 * barrier to go round or stop at; with all areas it may be crossed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NavScenes.h"
#include "engine/navigation/NavMeshAreas.h"

using namespace nav_test;
using engine::NavMeshAreas::AboutToFall;
using engine::NavMeshAreas::AllAreas;
using engine::NavMeshAreas::WalkableMask;
using engine::NavMeshPathStatus;

namespace {

// Walkable ground left and right of an about-to-fall strip along z at |x| < 1; with
// `gap`, the strip stops at z = 8 and ground fills the rest, so there is a way round.
std::vector<engine::NavMeshBuildSource> StripArena(bool gap) {
  std::vector<engine::NavMeshBuildSource> s = {FloorSlab(-10, -1, -10, 10), FloorSlab(1, 10, -10, 10)};
  if (gap) {
    s.push_back(FloorSlab(-1, 1, -10, 8, AboutToFall));
    s.push_back(FloorSlab(-1, 1, 8, 10));
  } else {
    s.push_back(FloorSlab(-1, 1, -10, 10, AboutToFall));
  }
  return s;
}

// Start and goal face each other across the strip, 10 units apart, and lie 14 units in z from the
// gap, so the way round costs far more than crossing.
const Vec3 kFrom{-5, 0, -6};
const Vec3 kTo{5, 0, -6};

}  // namespace

TEST(NavMeshAreaMask, AWalkableOnlyPathGoesRoundAnAboutToFallStripWhenItCan) {
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, StripArena(true)));

  auto path = world.Path(kFrom, kTo, WalkableMask);

  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  auto strip = FloorSlab(-1, 1, -10, 8);
  EXPECT_FALSE(PathTouchesFootprint(path.corners, strip, -0.1f));
  float maxZ = -100;
  for (Vec3 c : path.corners) maxZ = std::max(maxZ, c.z);
  // The gap starts at z = 8; the small allowance covers imprecision at the border of the mesh.
  EXPECT_GE(maxZ, 7.95f) << "the path crosses through the gap: " << Describe(path.corners);
}

TEST(NavMeshAreaMask, AnAllAreasPathCrossesTheStripWhenGoingRoundIsMuchLonger) {
  engine::NavMeshBuilder builder;
  for (bool gap : {true, false}) {
    World world;
    ASSERT_TRUE(world.Build(builder, StripArena(gap)));

    auto path = world.Path(kFrom, kTo, AllAreas);

    ASSERT_EQ(path.status, NavMeshPathStatus::Complete) << "gap " << gap;
    // Straight across is 10 units, while the way round through z = 8 is about 31, so 11 tells them
    // apart with room for a slight bend.
    EXPECT_LT(PathLength(path.corners), 11.0f) << "gap " << gap;
    for (Vec3 c : path.corners) EXPECT_LT(c.z, -3.0f) << "gap " << gap;
  }
}

TEST(NavMeshAreaMask, AWalkableOnlyPathEndsShortOfAStripWithNoWayRound) {
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, StripArena(false)));

  auto path = world.Path(kFrom, kTo, WalkableMask);

  // The query may return a partial path or none at all. Both are accepted, provided a partial one
  // ends before the strip, which begins at x = -1.
  ASSERT_NE(path.status, NavMeshPathStatus::Complete);
  if (path.status == NavMeshPathStatus::Partial) {
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, -0.9f) << "stops on this side of the strip";
  } else {
    EXPECT_TRUE(path.corners.empty());
  }
}

TEST(NavMeshAreaMask, AMaskWithoutTheAreaUnderTheStartFindsNoPathFromThere) {
  engine::NavMeshBuilder builder;
  World world;
  // One about-to-fall slab and nothing else: walkable-only queries have no ground at all.
  ASSERT_TRUE(world.Build(builder, {FloorSlab(-5, 5, -5, 5, AboutToFall)}));

  EXPECT_EQ(world.Path(Vec3(-2, 0, 0), Vec3(2, 0, 0), WalkableMask).status, NavMeshPathStatus::None);
  // The same mesh and points succeed once the mask names the area, so the failure above comes from
  // the mask and not from the build.
  EXPECT_EQ(world.Path(Vec3(-2, 0, 0), Vec3(2, 0, 0), engine::NavMeshAreas::MaskOf(AboutToFall)).status,
            NavMeshPathStatus::Complete);
}
