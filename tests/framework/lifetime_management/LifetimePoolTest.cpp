/*
 * Checks the pool of prefab copies from the outside: how many it holds, which scene they live in,
 * and when their components are constructed, initialized and disposed. GetInstance hands out a
 * copy already active, its initialization follows at the end of the frame, and RestoreInstance
 * takes it back at once or after a delay. Two size rules explain the counts: filling makes size +
 * 1 copies straight away, and later frames add one copy at a time up to size + 5. Frames pass when
 * a test steps the world, so counts read between steps do not drift.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldReader.h"
#include "engine/core/Scene.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "tests/framework/lifetime_management/Things.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;
using Torvane::LifetimeManagement::LifetimePool;

namespace {

struct Pooling : ::testing::Test {
  TestWorld world;
  engine::PrefabPtr crate;
  engine::PrefabPtr barrel;

  Pooling() {
    world.Registry().Register<Thing>("Thing");
    // The child is switched off in the template: the pool still reaches its poolable.
    crate = world.PrefabFromText(R"({"name": "Crate", "components": [{"type": "Thing"}],
        "children": [{"name": "Lid", "active": false, "components": [{"type": "Thing"}]}]})",
                                 "crate.json");
    barrel = world.PrefabFromText(R"({"name": "Barrel", "components": [{"type": "Thing"}]})", "barrel.json");
  }

  // Call it once the prefab has a pool, made by AddPool or by a first GetInstance. The result is a
  // live view: tests keep the reference across steps and read new counts from it.
  const LifetimePool::Pool& PoolOf(const engine::PrefabPtr& prefab) {
    const LifetimePool::Pool* pool = LifetimePool::Instance()->FindPool(prefab);
    EXPECT_NE(pool, nullptr);
    return *pool;
  }
  // Runs `work` inside the next frame's update phase.
  void DuringNextFrame(std::function<void()> work, engine::FramePhase phase = engine::FramePhase::Update) {
    // The hook captures the local work by reference, so it has to be removed before this method
    // returns. Clearing work after its run drops its captures; a second call would throw
    // std::bad_function_call, so the step must cover a single frame.
    int id = world.GetEngine().AddHook(phase, [&] { work(); work = nullptr; });
    world.Step();
    world.GetEngine().RemoveHook(id);
  }
};

}  // namespace

TEST_F(Pooling, APoolOfSizeTenHoldsElevenInactiveConstructedCopiesInThePoolScene) {
  LifetimePool::AddPool(crate, 10);
  const auto& pool = PoolOf(crate);
  ASSERT_EQ(pool.HeldCount(), 11);
  engine::Scene* scene = world.Scenes().GetSceneByName("Pool");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(LifetimePool::Instance()->PoolScene(), scene);
  for (const auto& entry : pool.InPoolObjects()) {
    EXPECT_EQ(entry.sceneObject->GetScene(), scene);
    EXPECT_FALSE(entry.sceneObject->ActiveSelf());
    auto* lid = entry.sceneObject->Find("Lid")->GetComponent<Thing>();
    EXPECT_EQ(lid->constructs, 1) << "inactive children are constructed too";
    EXPECT_EQ(entry.sceneObject->GetComponent<Thing>()->initializes, 0);
  }
}

TEST_F(Pooling, ATwelfthRequestInOneFrameRaisesTheSizeAndFillsUp) {
  LifetimePool::AddPool(crate, 10);
  // No step runs inside the loop, so the per-frame growth adds nothing and 11 requests drain the
  // 10 + 1 copies exactly.
  for (int i = 0; i < 11; ++i) ASSERT_NE(LifetimePool::GetInstance(crate, nullptr), nullptr);
  const auto& pool = PoolOf(crate);
  EXPECT_EQ(pool.InPoolObjects().size(), 0u);
  LifetimePool::GetInstance(crate, nullptr);
  // The request that meets an empty pool raises the size from 10 to 11, and filling to size + 1
  // gives 12 copies, all of them out.
  EXPECT_EQ(pool.MaxObjects(), 11);
  EXPECT_EQ(pool.HeldCount(), 12);
  EXPECT_EQ(pool.OutOfPoolObjects().size(), 12u);
}

TEST_F(Pooling, PoolsGrowByOneCopyPerFrameAcrossAllPoolsUpToSizePlusFive) {
  LifetimePool::AddPool(crate, 10);
  LifetimePool::AddPool(barrel, 2);
  const auto& crates = PoolOf(crate);
  const auto& barrels = PoolOf(barrel);
  world.Step();
  EXPECT_EQ(crates.HeldCount() + barrels.HeldCount(), 11 + 3 + 1) << "one copy in one frame";
  // Three more frames take the crates from 12 to their limit of 10 + 5 = 15; the next four take
  // the barrels from 3 to 2 + 5 = 7. The last three find both pools full and add nothing.
  world.Step(3);
  EXPECT_EQ(crates.HeldCount(), 15) << "the first pool fills first";
  EXPECT_EQ(barrels.HeldCount(), 3);
  world.Step(4);
  EXPECT_EQ(barrels.HeldCount(), 7);
  world.Step(3);
  EXPECT_EQ(crates.HeldCount(), 15);
  EXPECT_EQ(barrels.HeldCount(), 7);
}

TEST_F(Pooling, AHandedOutCopyIsActiveAtOnceButInitializedAtTheEndOfTheFrame) {
  engine::GameObject& parent = world.Spawn("Holder");
  engine::GameObject* copy = nullptr;
  Thing* thing = nullptr;
  // Starts as true so that the test fails if the hook does not see the copy. The Animate hook runs
  // after Update in the same frame and must still find the copy uninitialized.
  bool initializedBeforeLateUpdate = true;
  int hook = world.GetEngine().AddHook(engine::FramePhase::Animate, [&] {
    if (thing) initializedBeforeLateUpdate = thing->IsLifetimeInitialized();
  });
  DuringNextFrame([&] {
    copy = LifetimePool::GetInstance(crate, &parent.GetTransform(), engine::Vec3(1, 2, 3), engine::Quat(1, 0, 0, 0));
    thing = copy->GetComponent<Thing>();
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(thing->IsLifetimeInitialized());
  });
  world.GetEngine().RemoveHook(hook);
  EXPECT_FALSE(initializedBeforeLateUpdate);
  EXPECT_TRUE(thing->IsLifetimeInitialized());
  EXPECT_TRUE(copy->Find("Lid")->GetComponent<Thing>()->IsLifetimeInitialized()) << "inactive children too";
  EXPECT_EQ(copy->Parent(), &parent);
  EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, 2.0f);
  world.Step();
  EXPECT_EQ(thing->initializes, 1) << "its own first-frame start does not initialize it again";
}

TEST_F(Pooling, TakingACopyBackDisposesItAndReturnsItToThePoolScene) {
  engine::GameObject& parent = world.Spawn("Holder");
  engine::GameObject* copy = LifetimePool::GetInstance(crate, &parent.GetTransform());
  // Without this step the copy would still be waiting for its initialization, and taking it back
  // would have nothing to dispose.
  world.Step();
  Thing* thing = copy->GetComponent<Thing>();
  ASSERT_TRUE(thing->IsLifetimeInitialized());
  EXPECT_TRUE(LifetimePool::RestoreInstance(copy));
  EXPECT_FALSE(thing->IsLifetimeInitialized());
  EXPECT_EQ(thing->disposes, 1);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(copy->GetScene(), LifetimePool::Instance()->PoolScene());
  EXPECT_EQ(PoolOf(crate).OutOfPoolObjects().size(), 0u);
  EXPECT_EQ(PoolOf(crate).InPoolObjects().back().sceneObject, copy) << "the next one handed out";
}

TEST_F(Pooling, ACopyTakenBackInTheFrameItWasHandedOutIsNeverInitialized) {
  DuringNextFrame([&] {
    engine::GameObject* copy = LifetimePool::GetInstance(crate, nullptr);
    LifetimePool::RestoreInstance(copy);
  });
  // Taking the copy back also drops it from the waiting initializations; an entry left there would
  // initialize a copy that already lies inactive in the pool.
  EXPECT_EQ(LifetimePool::Instance()->PendingPickCount(), 0u);
  for (const auto& entry : PoolOf(crate).InPoolObjects()) EXPECT_EQ(entry.sceneObject->GetComponent<Thing>()->initializes, 0);
}

TEST_F(Pooling, TwoDelayedTakeBacksKeepTheLargerDelay) {
  engine::GameObject* copy = LifetimePool::GetInstance(crate, nullptr);
  // A new delay replaces the pending one if it is longer: 1 is raised to 3, and 2 changes nothing.
  // One entry remains, due at 3 seconds, so the copy is still out at 2.9 and back at 2.9 + 0.2 =
  // 3.1.
  LifetimePool::RestoreInstance(copy, 1.0f);
  LifetimePool::RestoreInstance(copy, 3.0f);
  LifetimePool::RestoreInstance(copy, 2.0f);
  EXPECT_EQ(LifetimePool::Instance()->PendingDelayedRestoreCount(), 1u);
  world.StepSeconds(2.9f);
  EXPECT_TRUE(copy->ActiveSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(LifetimePool::Instance()->PendingDelayedRestoreCount(), 0u);
}

TEST_F(Pooling, ADirectTakeBackCancelsAPendingDelayedOne) {
  engine::GameObject* copy = LifetimePool::GetInstance(crate, nullptr);
  engine::GameObject* other = LifetimePool::GetInstance(crate, nullptr);
  LifetimePool::RestoreInstance(copy, 0.5f);
  LifetimePool::RestoreInstance(other, 0.5f);
  EXPECT_TRUE(LifetimePool::RestoreInstance(copy));
  EXPECT_EQ(LifetimePool::Instance()->PendingDelayedRestoreCount(), 1u);
  // The pool hands out the copy returned last, so this is the same object. A leftover delay of 0.5
  // would switch it off during the 1 second below.
  engine::GameObject* again = LifetimePool::GetInstance(crate, nullptr);
  ASSERT_EQ(again, copy) << "the same copy comes out again";
  world.StepSeconds(1.0f);
  EXPECT_TRUE(again->ActiveSelf()) << "the cancelled delay must not take it back later";
  EXPECT_FALSE(other->ActiveSelf());
}

TEST_F(Pooling, ADelayedTakeBackOfAnInactiveObjectIsIgnored) {
  engine::GameObject* copy = LifetimePool::GetInstance(crate, nullptr);
  copy->SetActive(false);
  LifetimePool::RestoreInstance(copy, 0.1f);
  EXPECT_EQ(LifetimePool::Instance()->PendingDelayedRestoreCount(), 0u);
}

TEST_F(Pooling, TakingBackAnObjectNoPoolHandedOutIsLoggedAndStillReleasesIt) {
  engine::GameObject& holder = world.Spawn("Holder");
  engine::GameObject& stray = engine::GameObject::Create("Stray", &holder);
  Thing& thing = stray.AddComponent<Thing>();
  world.Step();
  // An object the pool does not track gives false and an error, yet it is treated like a real copy
  // otherwise: disposed, switched off and detached from its parent.
  EXPECT_FALSE(LifetimePool::RestoreInstance(&stray));
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "Cannot find Stray in pool"), 1u);
  EXPECT_FALSE(thing.IsLifetimeInitialized());
  EXPECT_FALSE(stray.ActiveSelf());
  EXPECT_EQ(stray.Parent(), nullptr);
  EXPECT_FALSE(LifetimePool::RestoreInstance(stray.GetInstanceID()));
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "Cannot find object in pool"), 1u);
}

TEST_F(Pooling, ACopyCanBeTakenBackByItsInstanceId) {
  engine::GameObject* copy = LifetimePool::GetInstance(crate, nullptr);
  EXPECT_TRUE(LifetimePool::RestoreInstance(copy->GetInstanceID()));
  EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(Pooling, ACopyDestroyedInThePoolIsSkippedWhenMet) {
  LifetimePool::AddPool(barrel, 1);
  const auto& pool = PoolOf(barrel);
  // The last entry is the one the next request takes, so destroying it makes the request meet a
  // dead copy first. A pool of size 1 holds 2, which leaves one live copy to hand out.
  engine::GameObject* doomed = pool.InPoolObjects().back().sceneObject;
  world.GetEngine().DestroyImmediate(doomed);
  engine::GameObject* copy = LifetimePool::GetInstance(barrel, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetInstanceID(), 0);
  EXPECT_TRUE(copy->ActiveSelf());
}

// A single-scene load unloads every scene but the kept one, the pool's own too:
// its copies go with it, and the pool carries on in a new "Pool" scene.
TEST_F(Pooling, APoolWhoseSceneWasUnloadedMakesItsNextCopiesInANewPoolScene) {
  LifetimePool::AddPool(crate, 2);
  engine::GameObject* out = LifetimePool::GetInstance(crate, nullptr);
  ASSERT_NE(out, nullptr);
  // The id is read now because out points to a destroyed object once the scene is unloaded: a copy
  // handed out without a parent stays in the pool's scene and goes with it.
  const int32_t outId = out->GetInstanceID();
  world.Scenes().UnloadScene(*world.Scenes().GetSceneByName("Pool"));
  const auto& pool = PoolOf(crate);
  EXPECT_EQ(pool.HeldCount(), 0) << "the gone copies are forgotten";
  EXPECT_FALSE(LifetimePool::RestoreInstance(outId)) << "the copy that was out is gone with the scene";

  engine::GameObject* copy = LifetimePool::GetInstance(crate, nullptr);
  ASSERT_NE(copy, nullptr);
  engine::Scene* scene = world.Scenes().GetSceneByName("Pool");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(copy->GetScene(), scene);
  world.Step(8);  // the pool fills up again, one copy a frame
  // The request on the emptied pool raised the size from 2 to 2 + 1 = 3, and growth stops five
  // above the size, at 8.
  EXPECT_EQ(pool.HeldCount(), 2 + 1 + 5);
  for (const auto& entry : pool.InPoolObjects()) EXPECT_EQ(entry.sceneObject->GetScene(), scene);
  EXPECT_TRUE(LifetimePool::RestoreInstance(copy));
  EXPECT_EQ(copy->GetScene(), scene);
}

TEST_F(Pooling, AFailingPickIsLoggedAndTheOtherCopiesAreStillInitialized) {
  std::vector<engine::GameObject*> copies;
  DuringNextFrame([&] {
    for (int i = 0; i < 3; ++i) copies.push_back(LifetimePool::GetInstance(barrel, nullptr));
    // Initialization waits for the end of the frame, so setting the flag after the hand-out is
    // early enough. The first copy fails, and the two handed out after it must still get their
    // turn.
    copies[0]->GetComponent<Thing>()->throwOnInitialize = true;
  });
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Exception, "Initialize failed"), 1u);
  EXPECT_TRUE(copies[1]->GetComponent<Thing>()->IsLifetimeInitialized());
  EXPECT_TRUE(copies[2]->GetComponent<Thing>()->IsLifetimeInitialized());
}

TEST_F(Pooling, TemplatesPlacedWithThePoolArePooledAtStart) {
  world.Registry().Register<LifetimePool>("LifetimePool", [](LifetimePool& p, const engine::FieldReader& f) {
    f.ReadPrefabs("templates", p.Templates());
    int count = p.InitialSpawnCount();
    f.Read("initialSpawnCount", count);
    p.SetInitialSpawnCount(count);
  });
  // The scene names its templates by path, so the file must exist before the scene text is loaded.
  std::string prefabPath = world.WriteTempFile("Keg.json", R"({"name": "Keg", "components": [{"type": "Thing"}]})");
  world.LoadSceneText(R"({"objects": [{"name": "Pool", "components": [{"type": "LifetimePool",
      "initialSpawnCount": 3, "templates": [")" + prefabPath + R"("]}]}]})");
  LifetimePool* pool = LifetimePool::Instance();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->Templates().size(), 1u);
  // The placed pool is filled while the scene loads, before a frame runs: 3 + 1 = 4 copies.
  EXPECT_EQ(pool->FindPool(pool->Templates()[0])->HeldCount(), 4);
}
