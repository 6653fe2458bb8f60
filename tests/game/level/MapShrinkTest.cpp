/*
 * Follows a level map as it breaks its floor away ring by ring: which tiles are told to fall and
 * for how long they flash, when the navigation mesh is rebuilt, when the next ring starts and when
 * the map leaves the scheduler. Each test lays square tiles, adds a map and builds its grid before
 * the first step, because that step already starts ring 0. After that the tests only advance time
 * and read the calls that the recording tiles and obstacles kept.
 */
#include <algorithm>

#include "engine/core/Time.h"
#include "framework/time_management/TimeManager.h"
#include "tests/game/level/MapFixture.h"

namespace map_tests {
namespace {

using Torvane::TimeManagement::TimeManager;

// Ring k is the outline k cells in from the edge. The first group accepts the four full lines, the
// rest cuts them to the ring's own rectangle: with k = 1 on 9 x 9, cell (1, 4) is on the ring,
// while (1, 0) lies on row 1 but outside it.
bool OnRing(int r, int c, int k, int rows, int columns) {
  return (r == k || r == rows - 1 - k || c == k || c == columns - 1 - k) && r >= k && r <= rows - 1 - k && c >= k &&
         c <= columns - 1 - k;
}

bool Registered(LevelMap& map) {
  const auto& list = TimeManager::Instance()->Updatables();
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->GetInstanceID() == map.GetInstanceID()) return true;
  return false;
}

// Keeps the frame of the latest event as well as the count, so that a test can tie the event to
// the frame in which the ring dropped.
struct RingCounter {
  int fired = 0;
  uint64_t frame = 0;
  void OnMapUpdate() {
    ++fired;
    frame = engine::Time::FrameCount();
  }
};

TEST_F(MapTest, WithTheDefaultsRingZeroFlashesAtOnceDropsFromTheMeshOneFrameAfterFiveSecondsAndRingOneStartsAtTwenty) {
  auto tiles = SquareTiles(9, 9);
  LevelMap& map = AddMap();
  ASSERT_TRUE(Build(map).Clean());
  RingCounter counter;
  map.OnMapUpdate.Add<&RingCounter::OnMapUpdate>(&counter);
  auto* builder = map.LocalNavMeshBuilder;

  world.Step();
  const uint64_t started = engine::Time::FrameCount();
  EXPECT_EQ(map.RingsStarted(), 1);
  EXPECT_TRUE(map.IsRingFlashing());
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      EXPECT_EQ(tiles[r][c]->destroyCalls.empty(), !OnRing(r, c, 0, 9, 9)) << "tile " << r << ", " << c;
  ASSERT_NE(builder->LastOperation(), nullptr);
  EXPECT_EQ(builder->LastOperation()->RequestFrame(), started) << "the flashing ring is rebuilt as about to fall at once";

  // While it flashes, ring 0 is ground about to fall: walkable only for all-area queries.
  world.Step(10);
  engine::NavMeshHit hit;
  // The same point answers for area 4 but not for the walkable mask, so the flashing ring is still
  // in the mesh, only under another area; the centre tile stays ordinary floor.
  EXPECT_TRUE(navigation.Mesh().SamplePosition(Vec3(0, 0, 4), hit, 0.2f, engine::NavMeshAreas::MaskOf(4)));
  EXPECT_FALSE(navigation.Mesh().SamplePosition(Vec3(0, 0, 4), hit, 0.2f, engine::NavMeshAreas::WalkableMask));
  EXPECT_TRUE(navigation.Mesh().SamplePosition(Vec3(4, 0, 4), hit, 0.2f, engine::NavMeshAreas::WalkableMask));

  while (map.IsRingFlashing()) world.Step();
  const uint64_t dropped = engine::Time::FrameCount();
  // 5 / 0.02 = 250 frames and one more make 251, with one frame of tolerance.
  EXPECT_NEAR(static_cast<double>(dropped - started), 251.0, 1.0) << "5 s of 0.02 s frames, then one more frame";
  EXPECT_EQ(counter.fired, 1);
  EXPECT_EQ(counter.frame, dropped);
  EXPECT_EQ(builder->LastOperation()->RequestFrame(), dropped);
  world.Step(6);
  // The radius has to stay too small to reach ring 1, whose tile centre is at x = 1, or standing
  // floor would answer for the fallen tile.
  EXPECT_FALSE(navigation.Mesh().SamplePosition(Vec3(0, 0, 4), hit, 0.3f, engine::NavMeshAreas::AllAreas))
      << "the fallen ring is out of the mesh";
  EXPECT_TRUE(navigation.Mesh().SamplePosition(Vec3(1, 0, 4), hit, 0.2f, engine::NavMeshAreas::WalkableMask));

  while (map.RingsStarted() < 2) world.Step();
  // The tolerance is a little more than one 0.02 s frame, since a ring can only start on a frame.
  EXPECT_NEAR(map.Elapsed(), 20.0f, 0.03f);
  EXPECT_FALSE(tiles[1][4]->destroyCalls.empty());
  EXPECT_TRUE(tiles[2][4]->destroyCalls.empty());
}

TEST_F(MapTest, ANineByNineGridStartsFourRingsAndThenLeavesTheScheduler) {
  SquareTiles(9, 9);
  LevelMap& map = AddMap();
  map.TimeСonstriction = 1.0f;
  map.TimeDestiryPlatform = 0.5f;
  Build(map);
  ASSERT_TRUE(Registered(map));

  // 500 frames of 0.02 s are 10 s. With one ring a second the fourth starts about 3 s in, which
  // leaves time for even a 5 s flash to end.
  world.Step(50 * 10);

  // Each ring takes two off the side: 9, 7, 5, 3, 1. With 3 left a fourth ring still starts; with
  // 1 left none does.
  EXPECT_EQ(map.RingsStarted(), 4) << "9 - 2 x 4 = 1 <= 2";
  EXPECT_FALSE(Registered(map));
  EXPECT_FALSE(map.IsRingFlashing()) << "the last ring still fell";
}

TEST_F(MapTest, TheFarRowOfARingFlashesForFiveSecondsWhateverTheWarningTime) {
  auto tiles = SquareTiles(5, 6);
  LevelMap& map = AddMap();
  map.TimeDestiryPlatform = 2.0f;
  Build(map);
  world.Step();
  // First pass: rows 0 and 4 (the far row) of every column; second pass: columns 0
  // and 5 of every row, which reaches the corners a second time.
  EXPECT_EQ(tiles[0][2]->destroyCalls, std::vector<float>{2.0f});
  EXPECT_EQ(tiles[4][2]->destroyCalls, std::vector<float>{5.0f});
  EXPECT_EQ(tiles[2][0]->destroyCalls, std::vector<float>{2.0f});
  EXPECT_EQ(tiles[2][5]->destroyCalls, std::vector<float>{2.0f});
  EXPECT_EQ(tiles[0][0]->destroyCalls, (std::vector<float>{2.0f, 2.0f}));
  // The values stand in call order: the row pass gives this far corner 5 s, then the column pass
  // gives it the 2 s warning time.
  EXPECT_EQ(tiles[4][5]->destroyCalls, (std::vector<float>{5.0f, 2.0f}));
  EXPECT_TRUE(tiles[2][2]->destroyCalls.empty());
}

TEST_F(MapTest, AnObstacleBrokenBeforeItsRingLeavesItsCellAndTheRingNoLongerReachesIt) {
  SquareTiles(5, 5);
  RecordingLet& broken = AddLet(Vec3(0, 0, 2), "Crate");
  RecordingLet& standing = AddLet(Vec3(4, 0, 2), "Rock");
  RecordingLet& stray = AddLet(Vec3(2, 0, 2), "Stray");
  LevelMap& map = AddMap();
  Build(map);
  ASSERT_EQ(map.Item(0, 2)->AddObject, &broken);
  ASSERT_EQ(map.Item(2, 2)->AddObject, &stray);

  // An obstacle recorded in another cell than where it stands now changes nothing.
  stray.GetTransform().SetPosition(Vec3(3, 0, 3));
  map.TurnOffLet(stray);
  EXPECT_EQ(map.Item(2, 2)->AddObject, &stray);
  // This has to be checked before the next call, which leaves an operation behind for good.
  EXPECT_EQ(map.LocalNavMeshBuilder->LastOperation(), nullptr);

  map.TurnOffLet(broken);
  EXPECT_EQ(map.Item(0, 2)->AddObject, nullptr);
  ASSERT_NE(map.LocalNavMeshBuilder->LastOperation(), nullptr) << "the mesh is rebuilt without it";

  world.Step();
  // The crate's cell was emptied before the first step started ring 0, so the ring finds nothing
  // to call there, while the rock on the opposite side gets its one call.
  EXPECT_TRUE(broken.destroyCalls.empty());
  EXPECT_EQ(standing.destroyCalls, std::vector<float>{5.0f});
}

}  // namespace
}  // namespace map_tests
