/*
 * Checks rebuilds that a worker computes in the background and that replace the mesh only when the
 * caller ticks or completes the builder. The shape of a path shows which mesh is answering:
 * straight over the full floor, bent when the middle tile is missing. The data's version goes up
 * with each build put in place, and the operation handle reports how a request ended.
 */
#include <gtest/gtest.h>

#include "NavScenes.h"

using namespace nav_test;
using engine::NavMeshBuildStatus;
using engine::NavMeshPathStatus;

namespace {

// A 5 x 3 tile floor; without its middle tile the path along the middle row bends.
std::vector<engine::NavMeshBuildSource> FullFloor() { return TileGrid(5, 3, 2.0f); }
std::vector<engine::NavMeshBuildSource> FloorWithHole() {
  auto tiles = FullFloor();
  // The grid has 15 tiles, and index 7 is the centre in either layout: 1 * 5 + 2 by rows, 2 * 3 +
  // 1 by columns.
  tiles.erase(tiles.begin() + 7);
  return tiles;
}

bool PathIsStraight(const World& world) {
  auto path = world.Path(Vec3(-4, 0, 0), Vec3(4, 0, 0));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // A straight path has just its start and end as corners; going round the hole adds at least one
  // more.
  return path.corners.size() == 2;
}

engine::NavMeshBuilderOptions Deterministic(uint32_t delay) {
  engine::NavMeshBuilderOptions options;
  options.deterministic = true;
  options.deterministicSwapDelayFrames = delay;
  return options;
}

}  // namespace

TEST(NavMeshAsync, QueriesAnswerFromTheOldMeshUntilTheMainThreadSwapsTheNewOneIn) {
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, FullFloor()));
  builder.Tick(1);

  auto op = builder.UpdateNavMeshDataAsync(world.data, world.settings, FloorWithHole(), world.bounds);
  // This waits for the computation alone and puts nothing in place, which separates finished work
  // from applied work.
  builder.WaitForWorker();

  EXPECT_FALSE(op->IsDone()) << "the worker is done, but nothing swaps before the next tick";
  EXPECT_TRUE(PathIsStraight(world));
  EXPECT_EQ(world.data.Version(), 1u);

  builder.Tick(2);

  EXPECT_EQ(op->Status(), NavMeshBuildStatus::Applied);
  // The done frame is the number passed to the Tick that made the swap.
  EXPECT_EQ(op->DoneFrame(), 2u);
  EXPECT_FALSE(PathIsStraight(world));
  EXPECT_EQ(world.data.Version(), 2u);
  EXPECT_EQ(builder.PendingCount(), 0);
}

TEST(NavMeshAsync, InDeterministicRunsTheSwapHappensExactlyTheSetNumberOfFramesAfterTheRequest) {
  engine::NavMeshBuilder builder(Deterministic(5));
  World world;
  ASSERT_TRUE(world.Build(builder, FullFloor()));
  builder.Tick(10);
  int completions = 0;

  auto op = builder.UpdateNavMeshDataAsync(world.data, world.settings, FloorWithHole(), world.bounds);
  // The callback is set after the request was made, which is in time because completion needs a
  // later tick.
  op->SetOnCompleted([&](const engine::NavMeshBuildOperation& done) {
    ++completions;
    EXPECT_EQ(done.Status(), NavMeshBuildStatus::Applied);
  });
  builder.WaitForWorker();
  // Requested in frame 10 with a delay of 5, the swap is due in frame 15. Frames 11 to 14 must
  // keep the old mesh although the worker has already finished.
  for (uint64_t frame = 11; frame < 15; ++frame) {
    builder.Tick(frame);
    EXPECT_FALSE(op->IsDone()) << "frame " << frame;
    EXPECT_TRUE(PathIsStraight(world)) << "frame " << frame;
  }

  builder.Tick(15);

  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(op->RequestFrame(), 10u);
  EXPECT_EQ(op->DoneFrame(), 15u);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(PathIsStraight(world));
}

TEST(NavMeshAsync, InDeterministicRunsADueSwapWaitsForTheWorkerInsteadOfSlipping) {
  engine::NavMeshBuilder builder(Deterministic(1));
  World world;
  ASSERT_TRUE(world.Build(builder, FullFloor()));

  // No waiting for the worker here: the tick at the due frame must do it.
  auto op = builder.UpdateNavMeshDataAsync(world.data, world.settings, FloorWithHole(), world.bounds);
  builder.Tick(1);

  EXPECT_TRUE(op->Succeeded());
  EXPECT_FALSE(PathIsStraight(world));
}

TEST(NavMeshAsync, SeveralRebuildsStartedWithoutWaitingEndWithTheLatestInPlace) {
  for (bool deterministic : {false, true}) {
    engine::NavMeshBuilder builder(deterministic ? Deterministic(3) : engine::NavMeshBuilderOptions{});
    World world;
    ASSERT_TRUE(world.Build(builder, FullFloor()));

    auto hole = builder.UpdateNavMeshDataAsync(world.data, world.settings, FloorWithHole(), world.bounds);
    builder.Tick(1);
    auto full = builder.UpdateNavMeshDataAsync(world.data, world.settings, FullFloor(), world.bounds);
    if (deterministic) {
      // Replays must see both swaps, each on its own frame.
      builder.Tick(3);
      EXPECT_TRUE(hole->Succeeded());
      EXPECT_FALSE(full->IsDone());
      EXPECT_FALSE(PathIsStraight(world));
      // The first request was made before frame 1 and is due in frame 3; the second was made after
      // it and is due in frame 4.
      builder.Tick(4);
    } else {
      builder.CompletePending();
      // Without fixed frames, timing decides: the first rebuild may have been applied by the tick,
      // or the second may have overtaken it.
      EXPECT_TRUE(hole->Status() == NavMeshBuildStatus::Applied || hole->Status() == NavMeshBuildStatus::Superseded);
    }

    EXPECT_TRUE(full->Succeeded()) << "deterministic " << deterministic;
    EXPECT_TRUE(PathIsStraight(world)) << "deterministic " << deterministic;
  }
}

TEST(NavMeshAsync, AnOlderAsynchronousResultNeverReplacesANewerSynchronousBuild) {
  engine::NavMeshBuilder builder;
  World world;
  ASSERT_TRUE(world.Build(builder, FullFloor()));

  auto op = builder.UpdateNavMeshDataAsync(world.data, world.settings, FloorWithHole(), world.bounds);
  // This build starts after the request and so counts as newer, whichever of the two computations
  // ends first.
  ASSERT_TRUE(world.Build(builder, FullFloor()));
  builder.CompletePending();

  EXPECT_EQ(op->Status(), NavMeshBuildStatus::Superseded);
  EXPECT_TRUE(PathIsStraight(world));
  // The two synchronous builds account for versions 1 and 2; a superseded result does not raise
  // the number.
  EXPECT_EQ(world.data.Version(), 2u);
}

TEST(NavMeshAsync, ARebuildWhoseDataOrBuilderIsGoneEndsCancelledAndTouchesNothing) {
  World kept;
  // The handles are declared outside both scopes so that their status can still be read after the
  // data and the builder are destroyed.
  engine::NavMeshBuildOperationPtr dataGone, builderGone;
  {
    engine::NavMeshBuilder builder;
    {
      World world;
      // The world dies at the end of this block with its request still outstanding, so the builder
      // must notice that the target is gone before it applies the result.
      dataGone = builder.UpdateNavMeshDataAsync(world.data, world.settings, FullFloor(), world.bounds);
    }
    builder.CompletePending();
    builderGone = builder.UpdateNavMeshDataAsync(kept.data, kept.settings, FullFloor(), kept.bounds);
    // The result is ready but never ticked in, so destroying the builder has to cancel it, leaving
    // the data at version 0.
    builder.WaitForWorker();
  }

  EXPECT_EQ(dataGone->Status(), NavMeshBuildStatus::Cancelled);
  EXPECT_EQ(builderGone->Status(), NavMeshBuildStatus::Cancelled);
  EXPECT_EQ(kept.data.Version(), 0u);
  EXPECT_TRUE(kept.data.IsEmpty());
}

TEST(NavMeshAsync, AHandleTheCallerKeepsIsNeverReusedForALaterRequest) {
  engine::NavMeshBuilder builder(Deterministic(1));
  World world;
  ASSERT_TRUE(world.Build(builder, FullFloor()));
  uint64_t frame = 1;
  auto rebuild = [&](const std::vector<engine::NavMeshBuildSource>& sources) {
    auto op = builder.UpdateNavMeshDataAsync(world.data, world.settings, sources, world.bounds);
    // With a delay of one frame, the tick right after a request applies it, so the returned handle
    // is already complete.
    builder.Tick(++frame);
    return op;
  };
  auto kept = rebuild(FloorWithHole());
  ASSERT_EQ(kept->Status(), NavMeshBuildStatus::Applied);
  // Remembered so that a later request written into the same record would show up as a changed
  // done frame.
  const uint64_t keptDone = kept->DoneFrame();
  // Many more requests, their handles dropped at once: their records go round.
  for (int i = 0; i < 12; ++i) {
    // Even rounds ask for the full floor and odd ones for the hole, so round 11, the last, leaves
    // the hole in place.
    auto op = rebuild(i % 2 ? FloorWithHole() : FullFloor());
    EXPECT_NE(op, kept);
    EXPECT_EQ(op->Status(), NavMeshBuildStatus::Applied) << "request " << i;
    EXPECT_EQ(op->RequestFrame() + 1, op->DoneFrame()) << "request " << i;
  }
  EXPECT_EQ(kept->Status(), NavMeshBuildStatus::Applied);
  EXPECT_EQ(kept->DoneFrame(), keptDone);
  EXPECT_FALSE(PathIsStraight(world)) << "the last request (with the hole) is in place";
}
