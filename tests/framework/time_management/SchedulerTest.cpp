/*
 * Runs recorders through whole engine frames and checks when and in what order the scheduler
 * reaches them. Each callback writes to a shared journal, and onCall lets a test change the lists
 * in the middle of a pass, which shows how removal by moving the last entry affects the rest of
 * that pass. Further tests cover quitting, a duplicate scheduler from a loaded scene, a second
 * engine, and the scheduler's place among components driven by the engine itself.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "framework/time_management/TimeManager.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "tests/framework/time_management/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace Torvane::TimeManagement;
using framework_tests::Journal;
using framework_tests::Recorder;
using testing_support::TestWorld;

namespace {

struct Scheduler : ::testing::Test {
  TestWorld world;
  Journal journal;

  Recorder& Make(const std::string& tag) { return world.Spawn(tag).AddComponent<Recorder>(&journal, tag); }
  // Journal of one frame's frame-update pass only.
  Journal OnePass() {
    journal.clear();
    world.Step();
    Journal frame;
    // Late and fixed entries carry a dot, so "A.late" is dropped and "A" is kept. A tag must
    // therefore not contain a dot itself.
    for (const auto& e : journal)
      if (e.find('.') == std::string::npos) frame.push_back(e);
    return frame;
  }
};

}  // namespace

TEST_F(Scheduler, IsCreatedOnFirstUseAndKeptAcrossSceneLoads) {
  TimeManager* first = TimeManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().Name(), "TimeManager");
  EXPECT_EQ(first->GetGameObject().GetScene(), world.Scenes().KeepAcrossLoadsScene());
  EXPECT_EQ(TimeManager::Instance(), first);
}

TEST_F(Scheduler, CallsEachListFromItsOwnEnginePhase) {
  Recorder& a = Make("A");
  EnableUpdates(&a);
  EnableLateUpdates(&a);
  EnableFixedUpdates(&a);
  journal.clear();
  world.Step();
  // One step runs all three phases, with the fixed update ahead of the frame update and the late
  // update last.
  EXPECT_EQ(journal, (Journal{"A.fixed", "A", "A.late"}));
}

TEST_F(Scheduler, RegisteringTwiceThenUnregisteringOnceLeavesItUnregistered) {
  Recorder& a = Make("A");
  EnableUpdates(&a);
  EnableUpdates(&a);
  // Registration is not counted: the second call leaves the list at one entry, so a single removal
  // is enough.
  EXPECT_EQ(TimeManager::Instance()->Updatables().Count(), 1);
  DisableUpdates(&a);
  EXPECT_EQ(OnePass(), Journal{});
  DisableUpdates(&a);  // not registered: nothing happens
  EXPECT_EQ(TimeManager::Instance()->Updatables().Count(), 0);
}

TEST_F(Scheduler, SelfRemovalMovesTheLastEntryIntoTheGapAndSkipsItThisPass) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  Recorder& c = Make("C");
  for (Recorder* r : {&a, &b, &c}) EnableUpdates(r);
  // The list is A, B, C with the pass at index 0. Removing A puts C there, giving C, B, and the
  // pass goes on at index 1 with B, then ends.
  a.onCall = [&] { DisableUpdates(&a); };

  EXPECT_EQ(OnePass(), (Journal{"A", "B"})) << "C moved into A's slot after it was passed";
  const auto& list = TimeManager::Instance()->Updatables();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], &c);
  // The ids are kept beside the entries and must move with them, or a later look-up by id would
  // hit the wrong slot.
  EXPECT_EQ(list.IdAt(0), c.GetInstanceID());
  EXPECT_EQ(OnePass(), (Journal{"C", "B"}));
}

TEST_F(Scheduler, RemovingALaterEntryFromACallbackStillReachesTheMovedOne) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  Recorder& c = Make("C");
  for (Recorder* r : {&a, &b, &c}) EnableUpdates(r);
  // Here the gap lies ahead of the pass: C moves from index 2 to index 1, which is the next one
  // visited.
  a.onCall = [&] { DisableUpdates(&b); };
  EXPECT_EQ(OnePass(), (Journal{"A", "C"}));
}

TEST_F(Scheduler, AnObjectRegisteredDuringAPassIsCalledInThatPass) {
  Recorder& a = Make("A");
  Recorder& late = Make("Late");
  EnableUpdates(&a);
  // Late is appended at index 1 while index 0 runs, so the pass has to compare against the current
  // count and not one taken at its start.
  a.onCall = [&] { EnableUpdates(&late); };
  EXPECT_EQ(OnePass(), (Journal{"A", "Late"}));
}

TEST_F(Scheduler, AThrowingCallbackIsLoggedAndTheRestOfThePassRuns) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  Recorder& c = Make("C");
  for (Recorder* r : {&a, &b, &c}) EnableUpdates(r);
  // The recorder writes its entry before it runs onCall, so B still appears in the journal
  // although it throws.
  b.onCall = [] { throw std::runtime_error("boom in B"); };
  EXPECT_EQ(OnePass(), (Journal{"A", "B", "C"}));
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Exception, "boom in B"), 1u);
}

TEST_F(Scheduler, AfterQuitHasBegunRegistrationIsIgnoredAndThereIsNoInstance) {
  Recorder& a = Make("A");
  // Created before quitting, so the null further down comes from the quit and not from a scheduler
  // that was never made.
  ASSERT_NE(TimeManager::Instance(), nullptr);
  ASSERT_TRUE(TimeManager::IsRunning());
  world.GetEngine().ApplicationQuitting.Invoke();
  EXPECT_FALSE(TimeManager::IsRunning());
  EXPECT_EQ(TimeManager::Instance(), nullptr);
  EnableUpdates(&a);  // must not create or register anything
  DisableUpdates(&a);
}

TEST_F(Scheduler, ASecondSchedulerInALaterSceneRemovesItselfAndTheFirstKeepsRunning) {
  // The scene text names its component by type, so the type must be registered before the scene is
  // loaded.
  world.Registry().Register<TimeManager>("TimeManager");
  Recorder& a = Make("A");
  EnableUpdates(&a);
  TimeManager* first = TimeManager::Instance();
  world.LoadSceneText(R"({"objects": [{"name": "Second", "components": [{"type": "TimeManager"}]}]})", "Later");
  EXPECT_EQ(TimeManager::Instance(), first);
  EXPECT_EQ(OnePass(), Journal{"A"}) << "the duplicate does not dispatch the lists too";
  // The duplicate's whole object is gone, not just its component.
  EXPECT_EQ(world.Scenes().GetSceneByName("Later")->Find("Second"), nullptr);
}

TEST_F(Scheduler, AFreshEngineStartsWithAFreshScheduler) {
  TimeManager* first = TimeManager::Instance();
  ASSERT_NE(first, nullptr);
  {
    // The instance belongs to the current engine, so asking again under the second world must
    // build another one while the first world still exists.
    TestWorld other;  // a second engine, current while it lives
    TimeManager* second = TimeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
  }
}

namespace {
// A plain component on the engine's own per-frame callback, as the input driver is.
class EngineDriven final : public engine::Component {
 public:
  EngineDriven(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {
    // Asks for all three engine phases, so each override below is called directly by the engine
    // without passing through the scheduler's lists.
    ReceiveEngineUpdates(engine::EngineUpdates::Frame | engine::EngineUpdates::Late | engine::EngineUpdates::Fixed);
  }
  void Update() override { _journal->push_back(_tag); }
  void LateUpdate() override { _journal->push_back(_tag + ".late"); }
  void FixedUpdate() override { _journal->push_back(_tag + ".fixed"); }

 private:
  Journal* _journal;
  std::string _tag;
};
}  // namespace

TEST_F(Scheduler, ItsDispatchKeepsItsPlaceBeforeEngineComponentsWhenComponentsComeAndGo) {
  // An engine component made before the scheduler and one after it: removing the
  // first moves the last one in the engine's own list, never ahead of the dispatch.
  auto& early = world.Spawn("Early").AddComponent<EngineDriven>(&journal, "early");
  Recorder& scheduled = Make("S");
  // The first registration brings the scheduler into being after "early" exists, yet its dispatch
  // must still come first in each phase.
  EnableUpdates(&scheduled);
  EnableLateUpdates(&scheduled);
  EnableFixedUpdates(&scheduled);
  world.Spawn("Driver").AddComponent<EngineDriven>(&journal, "driver");

  journal.clear();
  world.Step();
  EXPECT_EQ(journal, (Journal{"S.fixed", "early.fixed", "driver.fixed", "S", "early", "driver", "S.late",
                              "early.late", "driver.late"}));

  engine::Destroy(&early.GetGameObject());
  // This frame lets the destruction take effect. Its entries are cleared afterwards, so the last
  // check sees one settled frame.
  world.Step();
  journal.clear();
  world.Step();
  EXPECT_EQ(journal, (Journal{"S.fixed", "driver.fixed", "S", "driver", "S.late", "driver.late"}));
}
