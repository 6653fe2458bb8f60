#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "NavScenes.h"
#include "engine/navigation/NavMeshAreas.h"

using namespace nav_test;
using engine::NavMeshAreas::AboutToFall;
using engine::NavMeshAreas::AllAreas;
using engine::NavMeshAreas::MaskOf;
using engine::NavMeshAreas::WalkableMask;

namespace {

struct SampleCase {
  const char* name;
  Vec3 query;
  float maxDistance;
  bool found;
  Vec3 expected;  // when found
};

class NearestPoint : public testing::TestWithParam<SampleCase> {
 protected:
  // One floor for every case: built once.
  static void SetUpTestSuite() {
    engine::NavMeshBuilder builder;
    world = new World();
    ASSERT_TRUE(world->Build(builder, {FloorSlab(-10, 10, -10, 10)}));
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  static inline World* world = nullptr;
};

}  // namespace

TEST_P(NearestPoint, SnapsToTheMeshWithinTheDistanceAndFailsBeyondIt) {
  const SampleCase& c = GetParam();
  engine::NavMeshHit hit;
  bool found = world->navMesh.SamplePosition(c.query, hit, c.maxDistance, AllAreas);

  ASSERT_EQ(found, c.found);
  EXPECT_EQ(hit.hit, c.found);
  if (!c.found) return;
  EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
  EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
  EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
  EXPECT_NEAR(hit.distance, glm::length(hit.position - c.query), 1e-4f);
  EXPECT_LE(hit.distance, c.maxDistance);
  EXPECT_EQ(hit.mask, WalkableMask);
}

// The floor's top is y = 0 and its walkable edge is 0.4 inside x = 10 (agent radius in voxels).
INSTANTIATE_TEST_SUITE_P(
    Floor, NearestPoint,
    testing::Values(SampleCase{"AboveTheFloor", {3, 1, 2}, 2.0f, true, {3, 0, 2}},
                    SampleCase{"OnTheFloor", {-4, 0, 7}, 0.1f, true, {-4, 0, 7}},
                    SampleCase{"TooHighAbove", {3, 5, 2}, 2.0f, false, {}},
                    SampleCase{"BesideTheArenaWithinReach", {13, 0, 0}, 4.0f, true, {9.6f, 0, 0}},
                    SampleCase{"BesideTheArenaOutOfReach", {13, 0, 0}, 3.0f, false, {}},
                    // Within the search box on every axis but not within the distance.
                    SampleCase{"CornerOfTheSearchBoxOnly", {12, 1.9f, 0}, 2.5f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshSample, TheMaskDecidesWhichAreaTheNearestPointMayLieOn) {
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, {FloorSlab(-10, 0, -10, 10), FloorSlab(0, 10, -10, 10, AboutToFall)}));
  engine::NavMeshHit hit;

  ASSERT_TRUE(world.navMesh.SamplePosition(Vec3(3, 0.5f, 0), hit, 5.0f, AllAreas));
  EXPECT_EQ(hit.mask, MaskOf(AboutToFall));
  EXPECT_NEAR(hit.position.x, 3.0f, 0.01f);

  ASSERT_TRUE(world.navMesh.SamplePosition(Vec3(3, 0.5f, 0), hit, 5.0f, WalkableMask));
  EXPECT_EQ(hit.mask, WalkableMask);
  EXPECT_LE(hit.position.x, 0.01f);
  EXPECT_GT(hit.position.x, -0.3f) << "the nearest walkable point is at the border of the two areas";

  EXPECT_FALSE(world.navMesh.SamplePosition(Vec3(7, 0.5f, 0), hit, 5.0f, WalkableMask));
}

TEST(NavMeshSample, NothingIsFoundWithoutDataOrAfterItIsRemoved) {
  engine::NavMeshBuilder builder;
  engine::NavMesh navMesh;
  engine::NavMeshHit hit;
  EXPECT_FALSE(navMesh.SamplePosition(Vec3(0), hit, 10.0f, AllAreas));

  engine::NavMeshData data;
  auto instance = navMesh.AddNavMeshData(data);
  EXPECT_FALSE(navMesh.SamplePosition(Vec3(0), hit, 10.0f, AllAreas)) << "added but never built";
  std::vector<engine::NavMeshBuildSource> floor = {FloorSlab(-5, 5, -5, 5)};
  ASSERT_TRUE(builder.UpdateNavMeshData(data, {}, floor, ArenaBounds()));
  EXPECT_TRUE(navMesh.SamplePosition(Vec3(0), hit, 10.0f, AllAreas));

  navMesh.RemoveNavMeshData(instance);
  EXPECT_FALSE(instance.Valid());
  EXPECT_FALSE(navMesh.SamplePosition(Vec3(0), hit, 10.0f, AllAreas));
}

TEST(NavMeshSample, TheRevisionMovesOnEveryChangeThatMayChangeAnAnswerAndOnNoQuery) {
  engine::NavMeshBuilder builder;
  engine::NavMesh navMesh;
  engine::NavMeshHit hit;
  uint64_t last = navMesh.Revision();
  auto moved = [&] {
    const uint64_t now = navMesh.Revision();
    const bool changed = now != last;
    last = now;
    return changed;
  };
  auto data = std::make_unique<engine::NavMeshData>();
  engine::NavMeshData other;
  auto instance = navMesh.AddNavMeshData(*data);
  EXPECT_TRUE(moved()) << "data added";
  EXPECT_FALSE(moved()) << "nothing happened";
  std::vector<engine::NavMeshBuildSource> floor = {FloorSlab(-5, 5, -5, 5)};
  ASSERT_TRUE(builder.UpdateNavMeshData(*data, {}, floor, ArenaBounds()));
  EXPECT_TRUE(moved()) << "a mesh put in place";
  navMesh.SamplePosition(Vec3(0), hit, 10.0f, AllAreas);
  engine::NavMeshPath path;
  navMesh.CalculatePath(Vec3(-3, 0, 0), Vec3(3, 0, 0), AllAreas, path);
  EXPECT_FALSE(moved()) << "queries change nothing";
  navMesh.SetAreaCost(engine::NavMeshAreas::AboutToFall, 2.0f);
  EXPECT_TRUE(moved()) << "an area cost";
  navMesh.SetPathEndpointExtents(Vec3(2.0f));
  EXPECT_TRUE(moved()) << "the path ends' search box";
  auto second = navMesh.AddNavMeshData(other);
  EXPECT_TRUE(moved()) << "second data added";
  navMesh.RemoveNavMeshData(second);
  EXPECT_TRUE(moved()) << "the last data removed, the first one unchanged";
  data.reset();
  EXPECT_TRUE(moved()) << "data gone without being removed";
  navMesh.RemoveNavMeshData(instance);
  EXPECT_TRUE(moved()) << "the gone data removed";
  EXPECT_FALSE(moved());
}

TEST(NavMeshSample, TheNearestPointIsDetoursOwnAnswerForTheWholeSearchBox) {
  // A nearest-polygon search looks within a narrow column of its box first. A
  // path from a point to itself starts at the nearest point of the path ends'
  // box; made so wide that its column is the sample's whole box, the path's
  // start is Detour's own answer for that box, searched in one go, wherever that
  // answer lies within reach: near the mesh, far off it, between areas and heights.
  engine::NavMeshBuilder builder;
  World world;
  std::vector<engine::NavMeshBuildSource> sources = TileGrid(5, 5, 3.0f);
  sources.erase(sources.begin() + 12);  // a hole in the middle
  sources.push_back(FloorSlab(-7.5f, -4.5f, -7.5f, 7.5f, AboutToFall));
  sources.push_back(BoxOnFloor(Vec3(3, 0, -3), Vec3(1.2f, 0.3f, 2.0f), 0, 30.0f));  // a step up
  sources.push_back(BoxOnFloor(Vec3(-1, 0, 4), Vec3(2.0f, 2.5f, 2.0f), 0));  // a block with its top walkable
  ASSERT_TRUE(world.Build(builder, sources));
  constexpr float kReach = 5.0f;
  constexpr float kColumnShare = 0.3f;  // of a box's half width, searched first
  world.navMesh.SetPathEndpointExtents(Vec3(kReach / kColumnShare, kReach, kReach / kColumnShare));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-10.0f, 10.0f), height(-1.0f, 3.5f);
  int near = 0, far = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec3 p(across(rng), height(rng), across(rng));
    const int mask = i % 2 ? AllAreas : WalkableMask;
    engine::NavMeshHit hit;
    const bool found = world.navMesh.SamplePosition(p, hit, kReach, mask);
    const engine::NavMeshPath path = world.Path(p, p, mask);
    if (path.corners.empty()) {
      EXPECT_FALSE(found) << i;
      continue;
    }
    const Vec3 nearest = path.corners.front();
    if (glm::length(nearest - p) > kReach - 0.1f) continue;  // beyond the sphere, or the column's edge
    ASSERT_TRUE(found) << i;
    // The path's start is moved onto the polygon's edge when it lies on it: a
    // rounding apart, while another polygon's point would be far off.
    EXPECT_NEAR(glm::length(hit.position - nearest), 0.0f, 1e-3f) << i;
    (glm::length(nearest - p) < kReach * kColumnShare ? near : far)++;
  }
  // Both ways of searching were taken often.
  EXPECT_GT(near, 300);
  EXPECT_GT(far, 300);
}
