/*
 * Builds small navigation meshes from boxes and triangle meshes and checks what they answer to
 * path and position queries. The tests pair a NavMeshBuilder with one or more Worlds: Build fills
 * a World's data synchronously, and later queries read that data through the NavMesh it was added
 * to at construction. Settings therefore have to be changed before Build. The test of refused
 * input calls the builder directly with its own bounds and settings, and checks that neither the
 * data nor the builder's queue moved.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "NavScenes.h"
#include "engine/navigation/NavMeshAreas.h"

using namespace nav_test;
using engine::NavMeshAreas::AllAreas;
using engine::NavMeshAreas::NotWalkable;
using engine::NavMeshPathStatus;

namespace {

// The name becomes the test's suffix, so it must be unique within the suite and made of letters
// and digits. The yaw is in degrees; Pose converts it.
struct ObstacleCase {
  const char* name;
  Vec3 size;
  float yaw;
};

class PathAroundObstacle : public testing::TestWithParam<ObstacleCase> {};

}  // namespace

TEST_P(PathAroundObstacle, PathBetweenTwoFloorPointsGoesAroundANotWalkableBox) {
  const ObstacleCase& c = GetParam();
  engine::NavMeshBuilder builder;
  World world;
  auto obstacle = BoxOnFloor(Vec3(0.0f), c.size, NotWalkable, c.yaw);
  ASSERT_TRUE(world.Build(builder, {FloorSlab(-10, 10, -10, 10), obstacle}));

  engine::NavMeshPath path = world.Path(Vec3(-6, 0, 0), Vec3(6, 0, 0));

  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  // Start and end alone make two corners, so a third proves a bend. As an ASSERT it also keeps
  // front() and back() from running on an empty list.
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the box";
  EXPECT_NEAR(path.corners.front().x, -6.0f, 0.05f);
  EXPECT_NEAR(path.corners.back().x, 6.0f, 0.05f);
  // The mesh keeps the agent radius (0.35, eroded to whole voxels) away from the box.
  EXPECT_FALSE(PathTouchesFootprint(path.corners, obstacle, 0.3f)) << Describe(path.corners);
  // The straight line is 12 long. Rounding the 4 x 4 box with 0.4 clearance bends near x = -2.4
  // and 2.4 at z = 2.4, which gives 2 * sqrt(3.6² + 2.4²) + 4.8, about 13.5.
  EXPECT_GT(PathLength(path.corners), 12.5f);
}

TEST_P(PathAroundObstacle, NothingOfTheBoxFootprintIsLeftOnTheMesh) {
  const ObstacleCase& c = GetParam();
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, {FloorSlab(-10, 10, -10, 10), BoxOnFloor(Vec3(0.0f), c.size, NotWalkable, c.yaw)}));

  engine::NavMeshHit hit;
  // The narrowest box reaches 1.5 from its centre, so floor outside it cannot lie within 0.5 and a
  // hit could only come from under or on top of the box.
  EXPECT_FALSE(world.navMesh.SamplePosition(Vec3(0, 0, 0), hit, 0.5f, AllAreas));
  EXPECT_FALSE(world.navMesh.SamplePosition(Vec3(0, c.size.y, 0), hit, 0.5f, AllAreas));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, PathAroundObstacle,
                         testing::Values(ObstacleCase{"TallBox", Vec3(4, 2, 4), 0.0f},
                                         // Lower than the climb: rasterized alone it would merge into the floor.
                                         ObstacleCase{"LowBox", Vec3(4, 0.2f, 4), 0.0f},
                                         ObstacleCase{"RotatedBox", Vec3(3, 2, 3), 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, BuildingFromNoSourcesGivesAnEmptyMeshThatAnswersNothing) {
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, {}));

  EXPECT_TRUE(world.data.IsEmpty());
  // An empty result still counts as a build: the version goes from 0 to 1.
  EXPECT_EQ(world.data.Version(), 1u);
  engine::NavMeshHit hit;
  EXPECT_FALSE(world.navMesh.SamplePosition(Vec3(0), hit, 5.0f, AllAreas));
  EXPECT_EQ(world.Path(Vec3(-1, 0, 0), Vec3(1, 0, 0)).status, NavMeshPathStatus::None);
}

TEST(NavMeshBuild, TheSameSourcesGiveTheSamePathWhateverTheNumberOfBuildThreads) {
  engine::NavMeshBuilder builder;
  World parallel, serial;
  serial.settings.buildThreads = 1;
  // Tile seams run along x = 0 and z = 0 of these bounds; the box straddles both.
  std::vector<engine::NavMeshBuildSource> sources = {FloorSlab(-10, 10, -10, 10),
                                                     BoxOnFloor(Vec3(1, 0, 0.5f), Vec3(3, 2, 5), NotWalkable, 30.0f)};
  ASSERT_TRUE(parallel.Build(builder, sources));
  ASSERT_TRUE(serial.Build(builder, sources));

  auto a = parallel.Path(Vec3(-7, 0, -3), Vec3(7, 0, 4));
  auto b = serial.Path(Vec3(-7, 0, -3), Vec3(7, 0, 4));
  ASSERT_EQ(a.status, NavMeshPathStatus::Complete);
  EXPECT_GE(a.corners.size(), 3u);
  EXPECT_EQ(parallel.data.PolygonCount(), serial.data.PolygonCount());
  // Must stop the test on a mismatch, because the loop below indexes b by a's size. The corners
  // are then compared exactly, without a tolerance.
  ASSERT_EQ(a.corners.size(), b.corners.size());
  for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
}

TEST(NavMeshBuild, AMeshSourceIsPlacedByItsMatrixAndWalkableOnlyOnItsUpperSide) {
  auto quad = std::make_shared<engine::NavMeshSourceMesh>();
  quad->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  // The first triangle's edges (0, 0, 10) and (10, 0, 10) have the cross product (0, 100, 0), so
  // this order faces up; the flipped copy swaps two indices per triangle and faces down.
  quad->indices = {0, 1, 2, 0, 2, 3};
  auto flipped = std::make_shared<engine::NavMeshSourceMesh>(*quad);
  flipped->indices = {0, 2, 1, 0, 3, 2};
  // Moves the quad to x from -2 to 8 and z from -7 to 3 at height 1. The query at x = 5 is then
  // inside, and the one at x = -5 is 3 away from the edge with a reach of 1.
  engine::Mat4 placed = Pose(Vec3(3, 1, -2));

  engine::NavMeshBuilder builder;
  World upward, downward;
  ASSERT_TRUE(upward.Build(builder, {engine::NavMeshBuildSource::Mesh(quad, placed, 0)}));
  ASSERT_TRUE(downward.Build(builder, {engine::NavMeshBuildSource::Mesh(flipped, placed, 0)}));

  engine::NavMeshHit hit;
  ASSERT_TRUE(upward.navMesh.SamplePosition(Vec3(5, 1.5f, 0), hit, 1.0f, AllAreas));
  EXPECT_NEAR(hit.position.y, 1.0f, 0.15f);
  EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
  EXPECT_FALSE(upward.navMesh.SamplePosition(Vec3(-5, 1.5f, 0), hit, 1.0f, AllAreas)) << "outside the moved quad";
  EXPECT_TRUE(downward.data.IsEmpty());
}

TEST(NavMeshBuild, UnusableInputIsRefusedBeforeAnythingIsBuilt) {
  engine::NavMeshBuilder builder;
  auto floor = FloorSlab(-5, 5, -5, 5);
  auto badArea = floor;
  badArea.area = 16;
  auto negativeArea = floor;
  negativeArea.area = -1;
  engine::NavMeshBuildSource meshWithoutMesh;
  meshWithoutMesh.shape = engine::NavMeshSourceShape::Mesh;
  engine::NavMeshBounds flat = ArenaBounds();
  flat.size.y = 0.0f;
  engine::NavMeshBuildSettings zeroVoxel;
  zeroVoxel.voxelSize = 0.0f;

  struct Case {
    engine::NavMeshBuildSource source;
    engine::NavMeshBounds bounds;
    engine::NavMeshBuildSettings settings;
  };
  for (const Case& c : {Case{badArea, ArenaBounds(), {}}, Case{negativeArea, ArenaBounds(), {}},
                        Case{meshWithoutMesh, ArenaBounds(), {}}, Case{floor, flat, {}},
                        Case{floor, ArenaBounds(), zeroVoxel}}) {
    // A new World for each case starts at version 0, so a change made by one case cannot hide in
    // the next.
    World world;
    std::vector<engine::NavMeshBuildSource> sources = {c.source};
    EXPECT_THROW(builder.UpdateNavMeshData(world.data, c.settings, sources, c.bounds), std::invalid_argument);
    // The asynchronous call has to throw at once, not report the failure through its operation;
    // the pending count of 0 shows that nothing was queued.
    EXPECT_THROW(builder.UpdateNavMeshDataAsync(world.data, c.settings, sources, c.bounds), std::invalid_argument);
    EXPECT_EQ(world.data.Version(), 0u);
    EXPECT_EQ(builder.PendingCount(), 0);
  }
}
