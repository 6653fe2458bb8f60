/*
 * Checks the clock and the random generator through their static interfaces. A TestWorld frame
 * lasts 0.02 s of unscaled time, and every expected figure follows from that. The time scale is
 * changed between steps to see which values follow it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {
struct FixedCounter : engine::Component {
  FixedCounter() { ReceiveEngineUpdates(engine::EngineUpdates::Fixed | engine::EngineUpdates::Frame); }
  int fixedSteps = 0;
  float deltaSeenInFixed = 0;
  void FixedUpdate() override {
    ++fixedSteps;
    // Read inside the fixed step, where DeltaTime reports the fixed step length.
    deltaSeenInFixed = engine::Time::DeltaTime();
  }
};
}  // namespace

TEST(Time, ScaledTimeFollowsTheScaleAndUnscaledTimeDoesNot) {
  TestWorld world;
  engine::Time::SetTimeScale(0.5f);
  world.Step(10);
  // Ten frames of 0.02 s make 0.2 s unscaled, and half of that scaled.
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.1f, 1e-5f);
  EXPECT_NEAR(engine::Time::UnscaledTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(engine::Time::DeltaTime(), 0.01f, 1e-6f);
  EXPECT_EQ(engine::Time::FrameCount(), 10u);
  engine::Time::SetTimeScale(-3.0f);
  // A negative scale is clamped to zero, so scaled time cannot run backwards.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST(Time, FixedStepsRunOncePerFixedDeltaOfScaledTime) {
  TestWorld world;
  FixedCounter& c = world.Spawn().AddComponent<FixedCounter>();
  world.Step(10);
  EXPECT_EQ(c.fixedSteps, 10);
  EXPECT_FLOAT_EQ(c.deltaSeenInFixed, 0.02f);
  engine::Time::SetTimeScale(0.5f);
  world.Step(10);
  // At half scale ten frames add only 0.1 s, which is five steps of 0.02 s: 10 + 5 = 15.
  EXPECT_EQ(c.fixedSteps, 15);
  engine::Time::SetTimeScale(0.0f);
  world.Step(10);
  EXPECT_EQ(c.fixedSteps, 15);
}

TEST(Random, SeededDrawsRepeatAndRangesHonourTheirEnds) {
  engine::Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(engine::Random::Range(0, 100));
  engine::Random::InitState(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(engine::Random::Range(0, 100), first[static_cast<size_t>(i)]);

  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the integer top is exclusive";
    float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    // Range(0, 2) can give only 0 or 1, so this shows that the highest permitted integer does turn
    // up.
    sawTop |= engine::Random::Range(0, 2) == 1;
  }
  EXPECT_TRUE(sawTop);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
}
