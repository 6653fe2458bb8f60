/*
 * Steps timers through simulated frames of 0.02 seconds and checks their status, progress and
 * events. A timer ends in one of two ways: running out raises Stopped, while Complete raises Done,
 * and both leave the status at Stopped and take the timer off the scheduler's list. Other tests
 * cover the edges, such as zero and negative durations, moved start and end times, a time scale of
 * zero and a restart.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/time_management/TimeManager.h"
#include "framework/time_management/Timer.h"
#include "tests/support/TestWorld.h"

using namespace Torvane::TimeManagement;
using testing_support::TestWorld;

namespace {

struct TimerEvents {
  int started = 0, done = 0, stopped = 0;
  // The handlers capture this object's address, so it must not be copied or moved once it watches
  // a timer.
  void Watch(Timer& t) {
    t.Started.Add(engine::Delegate<void(Timer&)>::FromLambda(this, "started", [this](Timer&) { ++started; }));
    t.Done.Add(engine::Delegate<void(Timer&)>::FromLambda(this, "done", [this](Timer&) { ++done; }));
    t.Stopped.Add(engine::Delegate<void(Timer&)>::FromLambda(this, "stopped", [this](Timer&) { ++stopped; }));
  }
};

}  // namespace

TEST(Timer, ATimerThatRunsOutRaisesStoppedNotDone) {
  TestWorld world;
  // The arguments are the duration, whether to use real time, and whether to start as soon as the
  // timer is added.
  Timer& timer = world.Spawn("T").AddComponent<Timer>(0.1f, false, false);
  TimerEvents events;
  events.Watch(timer);
  EXPECT_EQ(timer.Status(), TimerStatus::None);
  world.Step();  // the engine starts it before its first frame, at game time 0.02
  EXPECT_EQ(timer.Status(), TimerStatus::InProgress);
  EXPECT_EQ(events.started, 1);
  EXPECT_NEAR(timer.StartTime(), 0.02f, 1e-5f);

  world.Step(2);
  EXPECT_EQ(timer.Status(), TimerStatus::InProgress);
  // Three frames have passed, so game time is 0.06 and 0.04 has elapsed since the start at 0.02:
  // 0.04 / 0.1 = 0.4, with 0.06 left.
  EXPECT_NEAR(timer.Progress(), 0.4f, 1e-4f);
  EXPECT_NEAR(timer.TimeLeft(), 0.06f, 1e-4f);
  // This brings game time to 0.14, a full frame past the end at 0.12, so float rounding cannot
  // decide the result.
  world.Step(4);
  EXPECT_EQ(timer.Status(), TimerStatus::Stopped);
  EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
  EXPECT_EQ(events.stopped, 1);
  EXPECT_EQ(events.done, 0);
  EXPECT_EQ(TimeManager::Instance()->Updatables().Count(), 0) << "a stopped timer leaves the scheduler";
}

TEST(Timer, CompleteRaisesDoneAndUnregisters) {
  TestWorld world;
  Timer& timer = world.Spawn("T").AddComponent<Timer>(5.0f, false, true);
  TimerEvents events;
  events.Watch(timer);
  timer.Complete();
  EXPECT_EQ(events.done, 1);
  EXPECT_EQ(events.stopped, 0);
  EXPECT_EQ(timer.Status(), TimerStatus::Stopped);
  EXPECT_EQ(TimeManager::Instance()->Updatables().Count(), 0);
}

TEST(Timer, AZeroDurationEndsAtTheFirstUpdate) {
  TestWorld world;
  Timer& timer = world.Spawn("T").AddComponent<Timer>(0.0f, false, false);
  TimerEvents events;
  events.Watch(timer);
  timer.Start();
  // Starting does not end the timer even with nothing to wait for; the end comes from an update.
  EXPECT_EQ(timer.Status(), TimerStatus::InProgress);
  world.Step();
  EXPECT_EQ(timer.Status(), TimerStatus::Stopped);
  EXPECT_EQ(events.stopped, 1);
  // Progress has to be 1 here, which a plain elapsed / duration would not give for a duration of
  // zero.
  EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 0.0f);
}

TEST(Timer, ANegativeDurationIsRefusedAndLeavesTheTimerUnchanged) {
  TestWorld world;
  Timer& timer = world.Spawn("T").AddComponent<Timer>(2.0f, false, true);
  // Kept to show that the refused call changes neither the duration nor the end derived from it.
  float end = timer.EndTime();
  EXPECT_THROW(timer.SetDuration(-1.0f), std::invalid_argument);
  EXPECT_FLOAT_EQ(timer.Duration(), 2.0f);
  EXPECT_FLOAT_EQ(timer.EndTime(), end);
  EXPECT_THROW(Timer(-0.5f), std::invalid_argument);
}

TEST(Timer, MovingTheEndOrStartKeepsTheOtherEndAndRecalculatesAtOnce) {
  TestWorld world;
  world.Step(5);  // game time 0.1
  Timer& timer = world.Spawn("T").AddComponent<Timer>(1.0f, false, true);
  EXPECT_NEAR(timer.StartTime(), 0.1f, 1e-5f);
  // The start stays at 0.1, so the duration becomes 0.6 - 0.1 = 0.5. Moving the start to 0 then
  // keeps the end at 0.6 and makes it 0.6.
  timer.SetEndTime(0.6f);
  EXPECT_NEAR(timer.Duration(), 0.5f, 1e-5f);
  timer.SetStartTime(0.0f);
  EXPECT_NEAR(timer.Duration(), 0.6f, 1e-5f);
  EXPECT_NEAR(timer.Progress(), 0.1f / 0.6f, 1e-4f) << "recalculated when set, not at the next frame";
  timer.SetEndTime(0.05f);  // already past: it stops at once
  EXPECT_EQ(timer.Status(), TimerStatus::Stopped);
}

TEST(Timer, ARealtimeTimerIgnoresTheTimeScale) {
  TestWorld world;
  engine::Time::SetTimeScale(0.0f);
  Timer& real = world.Spawn("R").AddComponent<Timer>(0.1f, true, true);
  Timer& scaled = world.Spawn("S").AddComponent<Timer>(0.1f, false, true);
  // Seven frames add 0.14 seconds of real time, past the 0.1 duration, while game time stands
  // still.
  world.Step(7);
  EXPECT_EQ(real.Status(), TimerStatus::Stopped);
  EXPECT_EQ(scaled.Status(), TimerStatus::InProgress);
  EXPECT_FLOAT_EQ(scaled.Progress(), 0.0f);
}

TEST(Timer, ATimerCanBeStartedAgainAfterItStopped) {
  TestWorld world;
  Timer& timer = world.Spawn("T").AddComponent<Timer>(0.02f, false, true);
  world.Step(2);
  ASSERT_EQ(timer.Status(), TimerStatus::Stopped);
  timer.Start();
  EXPECT_EQ(timer.Status(), TimerStatus::InProgress);
  // Stopping took the timer off the list, so a restart has to register it again, and just once.
  EXPECT_EQ(TimeManager::Instance()->Updatables().Count(), 1);
}
