/*
 * Follows objects and components from the Destroy call to the end of the frame, where they really
 * go. Destroy marks its target at once, Step runs the frame that removes it, and a Ref reads as
 * null from then on. Probe writes each hook it receives into a Journal, which shows the order.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;
using testing_support::Probe;
using testing_support::TestWorld;
using Journal = std::vector<std::string>;

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndThenRefsReadNull) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  GameObject& g = world.Spawn("A");
  GameObject& child = GameObject::Create("Child", &g);
  Probe& p = child.AddComponent<Probe>(&j);
  Ref<GameObject> ref(&g);
  Ref<Probe> childRef(&p);

  // The mark reaches the children too. The plain references stay usable until Step, and after it
  // only the Refs may be asked.
  world.GetEngine().Destroy(&g);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_TRUE(g.IsDestroying());
  EXPECT_TRUE(child.IsDestroying());
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref.Get(), nullptr);
  // Start is in the list: the frame that removes the component still starts it first.
  EXPECT_EQ(j, (Journal{"Child.Awake", "Child.OnEnable", "Child.Start", "Child.OnDisable", "Child.OnDestroy"}));
}

TEST(Destroy, ADelayedDestroyWaitsForScaledTime) {
  TestWorld world;
  GameObject& g = world.Spawn("A");
  Ref<GameObject> ref(&g);
  // A step lasts 0.02 s, so four reach 0.08 s and the fifth reaches the 0.1 s delay.
  world.GetEngine().Destroy(&g, 0.1f);
  world.Step(4);  // 0.08 s
  EXPECT_TRUE(ref);
  world.Step(1);
  EXPECT_FALSE(ref);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
  Journal j;  // outlives the world, whose shut-down still writes to it
  TestWorld world;
  GameObject& g = world.Spawn("A");
  Probe& p = g.AddComponent<Probe>(&j);
  Ref<Probe> ref(&p);
  engine::Destroy(&p);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(g.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(j.back(), "A.OnDestroy");
}

TEST(Destroy, OnDestroyMayDestroyOtherObjectsInTheSameFrame) {
  struct Chain : engine::Component {
    GameObject* next = nullptr;
    // Runs while the frame's removals are under way, so it adds to work already in progress. The
    // single Step in this test must remove b as well, not leave it for the next frame.
    void OnDestroy() override {
      if (next) engine::Destroy(next);
    }
  };
  TestWorld world;
  GameObject& a = world.Spawn("A");
  GameObject& b = world.Spawn("B");
  a.AddComponent<Chain>().next = &b;
  Ref<GameObject> refB(&b);
  engine::Destroy(&a);
  world.Step();
  EXPECT_FALSE(refB);
}

TEST(Destroy, AnEmptyRefAndARefToALiveObjectCompareAsExpected) {
  TestWorld world;
  GameObject& g = world.Spawn("A");
  Ref<GameObject> empty;
  Ref<GameObject> a(&g), b(&g);
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == nullptr);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a->Name(), "A");
}
