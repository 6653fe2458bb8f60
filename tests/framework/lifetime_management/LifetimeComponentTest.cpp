/*
 * Follows a component through its life: constructed when added to an active object, initialized in
 * the next frame, disposed when released or destroyed. Counters on Thing show how often each stage
 * ran.
 */
#include <gtest/gtest.h>

#include "tests/framework/lifetime_management/Things.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;

TEST(LifetimeComponent, IsConstructedOnCreationInitializedBeforeItsFirstFrameAndDisposedOnDestruction) {
  TestWorld world;
  Thing& thing = world.Spawn("A").AddComponent<Thing>();
  EXPECT_EQ(thing.constructs, 1);
  EXPECT_FALSE(thing.IsLifetimeInitialized());
  world.Step();
  EXPECT_EQ(thing.initializes, 1);
  EXPECT_TRUE(thing.IsLifetimeInitialized());
  EXPECT_EQ(Lifetime::GetList<Thing>()->Count(), 1);

  engine::Destroy(&thing.GetGameObject());
  Journal journal;
  Listener<Thing> perceiver(&journal, "");
  Lifetime::AddPerceiver<Thing>(&perceiver);
  // Subscribing replays A, which is still live because Destroy takes effect in the next frame;
  // clearing that entry leaves the disposal alone in the journal.
  journal.clear();
  world.Step();
  EXPECT_EQ(journal, (Journal{"-A"}));
  EXPECT_EQ(Lifetime::GetList<Thing>()->Count(), 0);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error), 0u);
}

TEST(LifetimeComponent, ReleaseAndPickRepeatInitializationButNeverConstruction) {
  TestWorld world;
  Thing& thing = world.Spawn("A").AddComponent<Thing>();
  world.Step();
  thing.Release();
  thing.Release();  // not initialized: nothing
  thing.Pick();
  // Construction has already happened, so forcing it does nothing; Pick alone raises the
  // initialization count from 1 to 2.
  thing.ForceConstruct();
  EXPECT_EQ(thing.constructs, 1);
  EXPECT_EQ(thing.initializes, 2);
  EXPECT_EQ(thing.disposes, 1);
  EXPECT_TRUE(thing.IsLifetimeInitialized());
}

TEST(LifetimeComponent, AnInactiveObjectIsConstructedOnlyWhenFirstSwitchedOn) {
  TestWorld world;
  engine::GameObject& object = world.Spawn("A");
  object.SetActive(false);
  Thing& thing = object.AddComponent<Thing>();
  world.Step();
  EXPECT_EQ(thing.constructs, 0);
  object.SetActive(true);
  // SetActive constructs at once, without waiting for a frame; initialization still needs the
  // step.
  EXPECT_EQ(thing.constructs, 1);
  world.Step();
  EXPECT_TRUE(thing.IsLifetimeInitialized());
}
