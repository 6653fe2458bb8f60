/*
 * Exercises the registry that tracks initialized objects by type and tells perceivers, observers
 * and callbacks when one is initialized or disposed. Most cases make things, run a frame so they
 * get initialized, then compare a journal in which + marks an initialization and - a disposal, in
 * the order heard. Adding a perceiver replays the instances already live, so a test interested in
 * later events clears the journal after subscribing.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/framework/lifetime_management/Things.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;

namespace {

struct Registry : ::testing::Test {
  TestWorld world;
  Journal journal;

  // Spawned, then initialized before the next frame (in spawn order).
  template <class T>
  T& Make(const std::string& name) {
    return world.Spawn(name).AddComponent<T>();
  }
};

// A managed object that is not a scene component, for lifecycle faults.
class Loose : public virtual ILifetime {
  TORVANE_LIFETIME_CLASS(Loose, void)
 public:
  bool initialized = false;
  bool IsLifetimeInitialized() const override { return initialized; }
};

// Inherits Thing but leaves out the class macro that Loose has; the registry must notice that and
// log it.
class Undeclared : public Thing {};

}  // namespace

TEST_F(Registry, ALatePerceiverHearsEveryLiveInstanceInInitializationOrderAndEveryDisposalWhenRemoved) {
  Make<Thing>("A");
  Make<Thing>("B");
  Make<Thing>("C");
  world.Step();
  Listener<IThing> late(&journal, "");
  Lifetime::AddPerceiver<IThing>(&late);
  EXPECT_EQ(journal, (Journal{"+A", "+B", "+C"}));
  journal.clear();
  Lifetime::AddPerceiver<IThing>(&late);  // already there: nothing again
  EXPECT_TRUE(journal.empty());
  // Removal mirrors the catch-up: the perceiver hears a disposal for all three things although
  // they stay live.
  Lifetime::RemovePerceiver<IThing>(&late);
  EXPECT_EQ(journal, (Journal{"-A", "-B", "-C"}));
}

TEST_F(Registry, AnObjectThatPerceivesATypeStartsAtItsInitializationAndStopsAtItsDisposal) {
  Make<Thing>("A");
  world.Step();
  AutoWatcher& watcher = Make<AutoWatcher>("Watcher");
  EXPECT_TRUE(watcher.heard.empty());
  world.Step();
  EXPECT_EQ(watcher.heard, (Journal{"+A"})) << "hears the live ones at its own initialization";
  Make<OtherThing>("B");
  world.Step();
  EXPECT_EQ(watcher.heard, (Journal{"+A", "+B"}));

  watcher.Release();
  EXPECT_EQ(watcher.heard, (Journal{"+A", "+B", "-A", "-B"}));
  Make<Thing>("C");
  world.Step();
  EXPECT_EQ(watcher.heard.size(), 4u) << "disposed: no longer perceiving";
}

TEST_F(Registry, TheLiveListOfABaseClassCountsItsSubclassesAndRemovalSwapsBack) {
  Make<Thing>("A");
  BigThing& x = Make<BigThing>("X");
  Make<BigThing>("Y");
  BigThing& z = Make<BigThing>("Z");
  Make<OtherThing>("O");
  world.Step();
  // A, X, Y and Z are Things and the last three BigThings; O adds a fifth under the types it
  // shares with them.
  EXPECT_EQ(Lifetime::GetList<Thing>()->Count(), 4);
  EXPECT_EQ(Lifetime::GetList<BigThing>()->Count(), 3);
  EXPECT_EQ(Lifetime::GetList<IThing>()->Count(), 5);
  EXPECT_EQ(Lifetime::GetList<LifetimeComponent>()->Count(), 5);
  EXPECT_EQ(Lifetime::GetList<ILifetime>()->Count(), 5);

  x.Release();
  auto* bigs = Lifetime::GetList<BigThing>();
  ASSERT_EQ(bigs->Count(), 2);
  // Removal keeps the list dense at the price of order: [X, Y, Z] becomes [Z, Y], so an index
  // taken before a disposal may mean another object after it.
  EXPECT_EQ((*bigs)[0], &z) << "the last one moved into the gap";
  EXPECT_EQ(Lifetime::GetList<Thing>()->Count(), 3);
  EXPECT_EQ(Lifetime::GetCached<BigThing>(), &z);
  try {
    bigs->At(2);
    FAIL() << "expected an index error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("BigThing"), std::string::npos) << e.what();
  }
}

TEST_F(Registry, EventsReachTheExactClassThenItsBaseClassesThenItsInterfacesInOrder) {
  BigThing& big = Make<BigThing>("X");
  Listener<BigThing> onBig(&journal, "big");
  Listener<Thing> onThing(&journal, "thing");
  Listener<IThing> onInterface(&journal, "ithing");
  Listener<Thing> observer(&journal, "observer");
  Lifetime::AddPerceiver<BigThing>(&onBig);
  Lifetime::AddPerceiver<Thing>(&onThing);
  Lifetime::AddPerceiver<IThing>(&onInterface);
  Lifetime::AddObserver<Thing>(&big, &observer);
  using Callback = Lifetime::Callback<BigThing>;
  auto note = [this](const char* tag) {
    return Callback::FromLambda(this, tag, [this, tag](BigThing*) { journal.push_back(tag); });
  };
  Lifetime::AddCallbacks<BigThing>(note("type+"), note("type-"));
  Lifetime::AddInstanceInitializedCallback<BigThing>(&big, note("instance+"));
  Lifetime::AddInstanceDisposedCallback<BigThing>(&big, note("instance-"));

  world.Step();
  EXPECT_EQ(journal, (Journal{"instance+", "big+X", "type+", "observer+X", "thing+X", "ithing+X"}));
  journal.clear();
  big.Release();
  // Disposal is not the reverse of initialization: the exact class still comes before its base and
  // interface, but the instance callback moves from first place to just after the type callback.
  EXPECT_EQ(journal, (Journal{"big-X", "type-", "instance-", "observer-X", "thing-X", "ithing-X"}));
}

TEST_F(Registry, AThrowingPerceiverIsLoggedAndTheOthersStillHear) {
  struct Thrower : ILifetimePerceiver<Thing> {
    void OnInitialized(Thing*) override { throw std::runtime_error("perceiver broke"); }
    void OnDisposed(Thing*) override {}
  } thrower;
  Listener<Thing> after(&journal, "");
  // Added first, so it is called first: the second perceiver's journal entry shows that the
  // dispatch went on after the exception.
  Lifetime::AddPerceiver<Thing>(&thrower);
  Lifetime::AddPerceiver<Thing>(&after);
  Make<Thing>("A");
  world.Step();
  EXPECT_EQ(journal, (Journal{"+A"}));
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Exception, "perceiver broke"), 1u);
}

TEST_F(Registry, APerceiverAddedDuringDispatchIsCalledForTheSameInstance) {
  Listener<Thing> second(&journal, "second");
  struct Adder : ILifetimePerceiver<Thing> {
    ILifetimePerceiver<Thing>* next;
    void OnInitialized(Thing*) override { Lifetime::AddPerceiver<Thing>(next); }
    void OnDisposed(Thing*) override {}
  } adder;
  adder.next = &second;
  // A already counts as live while its event is being dispatched, so the AddPerceiver inside the
  // handler replays it, and the same dispatch then reaches the new entry as well. A perceiver
  // added this way has to tolerate the repeat.
  Lifetime::AddPerceiver<Thing>(&adder);
  Make<Thing>("A");
  world.Step();
  // Once on registration (catch-up), once more as the dispatch reaches it.
  EXPECT_EQ(journal, (Journal{"second+A", "second+A"}));
}

TEST_F(Registry, AnObserverWithCachedEventsHearsAnInitializedInstanceAtOnce) {
  Thing& a = Make<Thing>("A");
  world.Step();
  Listener<Thing> observer(&journal, "");
  // The true asks for the replay of a live instance; the false on removal leaves out the matching
  // disposal, so the later Release adds nothing and the journal keeps its one entry.
  Lifetime::AddObserver<Thing>(&a, &observer, true);
  EXPECT_EQ(journal, (Journal{"+A"}));
  Lifetime::RemoveObserver<Thing>(&a, &observer, false);
  a.Release();
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Registry, CallbacksWithCachedEventsHearEveryLiveInstanceAtOnce) {
  Make<Thing>("A");
  Make<BigThing>("X");
  world.Step();
  auto initialized = Lifetime::Callback<Thing>::FromLambda(this, "init", [this](Thing* t) { journal.push_back("+" + t->Name()); });
  auto disposed = Lifetime::Callback<Thing>::FromLambda(this, "gone", [this](Thing* t) { journal.push_back("-" + t->Name()); });
  Lifetime::AddCallbacks<Thing>(initialized, disposed, true);
  EXPECT_EQ(journal, (Journal{"+A", "+X"}));
  journal.clear();
  // Removal passes the same two delegates; with true it reports the live instances as disposed,
  // though neither thing was released.
  Lifetime::RemoveCallbacks<Thing>(initialized, disposed, true);
  EXPECT_EQ(journal, (Journal{"-A", "-X"}));
}

TEST_F(Registry, AnObjectDestroyedWhileInitializedIsLoggedAndLeavesTheLiveLists) {
  Listener<Loose> perceiver(&journal, "");
  Lifetime::AddPerceiver<Loose>(&perceiver);
  {
    Loose loose;
    loose.initialized = true;
    Lifetime::OnInitialized(&loose);
    EXPECT_EQ(Lifetime::GetList<Loose>()->Count(), 1);
    // This has to run before loose goes out of scope. Besides logging the error, the registry
    // sends the disposal and drops the object, so the list keeps no pointer to it.
    Lifetime::OnDestroyed(&loose);
  }
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "destroyed while still initialized"), 1u);
  EXPECT_EQ(Lifetime::GetList<Loose>()->Count(), 0);
  EXPECT_EQ(journal, (Journal{"+?", "-?"}));
  world.Step();  // and the game goes on
}

TEST_F(Registry, AClassThatDoesNotDeclareItsBasesIsReported) {
  world.Spawn("U").AddComponent<Undeclared>();
  world.Step();
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "does not declare its managed bases"), 1u);
}

TEST_F(Registry, AfterQuitHasBegunEventsAreIgnored) {
  Thing& a = Make<Thing>("A");
  world.Step();
  Listener<Thing> perceiver(&journal, "");
  Lifetime::AddPerceiver<Thing>(&perceiver);
  // Drops the +A heard on subscribing, so the empty journal at the end proves that Release after
  // the quit sent nothing.
  journal.clear();
  world.GetEngine().ApplicationQuitting.Invoke();
  EXPECT_FALSE(Lifetime::IsRunning());
  EXPECT_EQ(Lifetime::Instance(), nullptr);
  // Once quitting has begun, the instance and its lists read as null, so code that can run during
  // shutdown has to check for null.
  EXPECT_EQ(Lifetime::GetList<Thing>(), nullptr);
  a.Release();
  EXPECT_TRUE(journal.empty());
}

TEST_F(Registry, StartUpCreatesTheRegistryOnceAndSaysSo) {
  Lifetime::InitializeOnLoad();
  Lifetime::InitializeOnLoad();
  ASSERT_NE(Lifetime::Instance(), nullptr);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Info, "Lifetime initialized"), 1u);
  // The registry sits in the scene kept across loads, so a single-scene load does not take it
  // away.
  EXPECT_EQ(Lifetime::Instance()->GetGameObject().GetScene(), world.Scenes().KeepAcrossLoadsScene());
}
