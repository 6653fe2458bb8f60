/*
 * Checks when coroutines resume, and what stops them. Most tests start a routine through a
 * component or the engine's scheduler, step a TestWorld frame by frame, and then compare a
 * counter, a frame number or an ordered list of strings. Routines write through pointers to test
 * locals, so those locals must stay alive for as long as the routine can resume. The last test
 * uses a scheduler with no world and checks that stopping routines copes with new ones started
 * midway.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
namespace Wait = engine::Wait;
using testing_support::TestWorld;

namespace {

// Adds nothing to Component; it is there so that a routine can have an owner whose state governs
// it.
struct Owner : engine::Component {};

// If the wait never ends, doneFrame keeps the value the caller put there, which is how the test
// recognises that case.
Routine WaitScaled(float seconds, int* doneFrame) {
  co_await Wait::Seconds(seconds);
  *doneFrame = static_cast<int>(engine::Time::FrameCount());
}
Routine WaitReal(float seconds, int* doneFrame) {
  co_await Wait::SecondsRealtime(seconds);
  *doneFrame = static_cast<int>(engine::Time::FrameCount());
}
// Has no end of its own, so it runs until its handle, its owner or the scheduler stops it. The
// wait comes before the increment, so starting it leaves ticks unchanged.
Routine CountFrames(int* ticks) {
  for (;;) {
    co_await Wait::NextFrame();
    ++*ticks;
  }
}

}  // namespace

struct TimeScaleCase {
  float timeScale;
  int scaledFrames;  // frames until a 0.1 s scaled wait ends; -1: never within the test
  int realFrames;    // frames until a 0.1 s real-time wait ends
};

class RoutineTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(RoutineTimeScale, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  const TimeScaleCase c = GetParam();
  TestWorld world;
  Owner& owner = world.Spawn("Owner").AddComponent<Owner>();
  engine::Time::SetTimeScale(c.timeScale);
  int start = static_cast<int>(engine::Time::FrameCount());
  int scaledDone = -1, realDone = -1;
  owner.StartRoutine(WaitScaled(0.1f, &scaledDone));
  owner.StartRoutine(WaitReal(0.1f, &realDone));
  // Thirty frames of 0.02 s leave ample room for the slowest finite case, which needs ten.
  world.Step(30);
  EXPECT_EQ(realDone - start, c.realFrames);
  // The -1 marker is kept as it is; subtracting the start frame would turn it into some other
  // number.
  EXPECT_EQ(scaledDone < 0 ? -1 : scaledDone - start, c.scaledFrames);
}

// A frame lasts 0.02 s, so 0.1 s takes 5 frames. At scale 0.5 each frame adds 0.01 s of scaled
// time, giving 10; at scale 0 scaled time stands still and the wait stays open.
INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineTimeScale,
                         ::testing::Values(TimeScaleCase{1.0f, 5, 5}, TimeScaleCase{0.5f, 10, 5},
                                           TimeScaleCase{0.0f, -1, 5}));

TEST(Routine, RunsItsFirstPartAtOnceAndNextFrameWaitsResumeOncePerFrame) {
  TestWorld world;
  Owner& owner = world.Spawn().AddComponent<Owner>();
  int ticks = 0;
  RoutineHandle h = owner.StartRoutine(CountFrames(&ticks));
  EXPECT_TRUE(h.IsRunning());
  // StartRoutine has already run the body up to its first co_await, which lies before the
  // increment.
  EXPECT_EQ(ticks, 0);
  world.Step(3);
  EXPECT_EQ(ticks, 3);
  h.Stop();
  world.Step(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, EngineRoutinesStopWhenTheirObjectIsSwitchedOffOrDestroyed) {
  TestWorld world;
  GameObject& parent = world.Spawn("Parent");
  Owner& owner = GameObject::Create("Child", &parent).AddComponent<Owner>();
  int ticks = 0;
  RoutineHandle h = owner.StartRoutine(CountFrames(&ticks));
  world.Step();
  parent.SetActive(false);  // switching off an ancestor counts
  EXPECT_FALSE(h.IsRunning());
  parent.SetActive(true);
  world.Step(2);
  // The single tick comes from the step before the parent was switched off; the two steps after it
  // is switched on again add none.
  EXPECT_EQ(ticks, 1) << "a stopped routine does not come back with its object";

  RoutineHandle h2 = owner.StartRoutine(CountFrames(&ticks));
  engine::Destroy(&parent);
  world.Step();
  EXPECT_FALSE(h2.IsRunning());
}

TEST(Routine, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  TestWorld world;
  Owner& owner = world.Spawn().AddComponent<Owner>();
  int ticks = 0;
  RoutineHandle h = owner.StartRoutine(CountFrames(&ticks));
  // Unlike SetActive(false) on the object or an ancestor, this leaves the routine alone, so both
  // steps still count.
  owner.SetEnabled(false);
  world.Step(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(h.IsRunning());
}

TEST(Routine, EndOfFrameWaitsResumeAfterDrawingInTheSameFrame) {
  std::vector<std::string> order;
  TestWorld world;
  // The Draw hook is added before the Update hook on purpose: the expected order then has to come
  // from the phases, not from the order of registration.
  world.GetEngine().AddHook(engine::FramePhase::Draw, [&] { order.push_back("draw"); });
  world.GetEngine().AddHook(engine::FramePhase::Update, [&] { order.push_back("update"); });
  // The vector is passed as a parameter because parameters are copied into the coroutine frame,
  // while captures stay in the lambda object.
  auto routine = [](std::vector<std::string>* out) -> Routine {
    co_await Wait::EndOfFrame();
    out->push_back("end of frame");
    co_await Wait::NextFrame();
    out->push_back("next frame");
  };
  world.GetEngine().Routines().Start(routine(&order));
  world.Step(2);
  // The first frame gives update, draw, end of frame. In the second, the next-frame wait resumes
  // after the Update hooks but before Draw.
  EXPECT_EQ(order, (std::vector<std::string>{"update", "draw", "end of frame", "update", "next frame", "draw"}));
}

TEST(Routine, AwaitingAChildRoutineResumesTheParentWhenTheChildEnds) {
  std::vector<std::string> order;
  TestWorld world;
  auto child = [](std::vector<std::string>* out) -> Routine {
    out->push_back("child starts");
    co_await Wait::NextFrame();
    out->push_back("child ends");
  };
  auto parent = [child](std::vector<std::string>* out) -> Routine {
    out->push_back("parent starts");
    co_await child(out);
    out->push_back("parent goes on");
  };
  world.GetEngine().Routines().Start(parent(&order));
  // Both opening lines are written inside Start, before any frame: awaiting the child runs its
  // first part at once.
  EXPECT_EQ(order.size(), 2u);
  world.Step();
  // One step yields the last two entries, so the parent resumes in the same frame in which its
  // child ends.
  EXPECT_EQ(order, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent goes on"}));
}

TEST(Routine, UntilChecksItsConditionFromTheNextFrameOn) {
  TestWorld world;
  bool open = false, passed = false;
  auto routine = [](bool* gate, bool* through) -> Routine {
    co_await Wait::Until([gate] { return *gate; });
    *through = true;
  };
  world.GetEngine().Routines().Start(routine(&open, &passed));
  world.Step(3);
  EXPECT_FALSE(passed);
  open = true;
  world.Step();
  EXPECT_TRUE(passed);
}

TEST(Routine, AThrowingRoutineIsLoggedAndDropped) {
  TestWorld world;
  auto routine = []() -> Routine {
    // Waiting first makes the throw happen during a step, inside the scheduler, and not inside
    // Start.
    co_await Wait::NextFrame();
    throw std::runtime_error("routine failed");
  };
  RoutineHandle h = world.GetEngine().Routines().Start(routine());
  world.Step(2);
  EXPECT_FALSE(h.IsRunning());
  // The second step would log again if the failed routine were still being resumed; a count of one
  // shows it was not.
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Exception, "routine failed"), 1u);
}

TEST(Routine, AStartOnASwitchedOffObjectIsRefused) {
  TestWorld world;
  GameObject& g = world.Spawn();
  Owner& owner = g.AddComponent<Owner>();
  g.SetActive(false);
  int ticks = 0;
  RoutineHandle h = owner.StartRoutine(CountFrames(&ticks));
  EXPECT_FALSE(h.IsRunning());
}

namespace {

// A frame local whose destructor starts another routine, as an awaited operation's
// clean-up may: the scheduler's table grows while it is stopping routines.
struct StartsARoutineWhenDestroyed {
  engine::RoutineScheduler* scheduler;
  int* started;
  int ticks = 0;
  ~StartsARoutineWhenDestroyed() {
    // This new routine suspends at its first wait without touching ticks, which is a member of the
    // object being destroyed. The test runs no frames, so it is not resumed.
    scheduler->Start(CountFrames(&ticks));
    ++*started;
  }
};

Routine HoldsAStarterUntilStopped(engine::RoutineScheduler* scheduler, int* started) {
  // The loop below never exits, so the guard's destructor runs only when the suspended frame
  // itself is destroyed.
  StartsARoutineWhenDestroyed guard{scheduler, started};
  for (;;) co_await Wait::NextFrame();
}

}  // namespace

TEST(RoutineScheduler, StoppingEveryRoutineWhileTheirFramesStartNewOnesStopsThemAllSafely) {
  engine::RoutineScheduler scheduler;
  int started = 0;
  // More routines than the table holds at first, so that starting one moves the table.
  for (int i = 0; i < 100; ++i) scheduler.Start(HoldsAStarterUntilStopped(&scheduler, &started));
  scheduler.StopAll();
  EXPECT_EQ(started, 100);
  // Zero must cover the 100 routines started by the destructors as well as the 100 that were
  // stopped first.
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}
