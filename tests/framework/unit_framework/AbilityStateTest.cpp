/*
 * Checks how abilities on a small object tree are set up, switched on and off, and torn down
 * together with their unit. An ability is active while nothing holds it off; holders are counted
 * once each, and a parent that goes off becomes a holder of the abilities on the objects below it.
 * The fixture builds the tree while the root is inactive, so activation constructs everything and
 * the first frame initializes it. Counters and journals then show that each step ran the expected
 * number of times and in the right order.
 */
#include <gtest/gtest.h>

#include "framework/time_management/TimeManager.h"
#include "tests/framework/unit_framework/TestUnit.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;

namespace {

// Root with the unit and a Mover; a child "Arm" with a Jumper whose child "Hand" has a Probe.
struct Fighter : ::testing::Test {
  // Declared before the world: listeners still hear the shut-down's deactivations.
  Journal events;
  int deactivated = 0;
  TestWorld world;
  engine::GameObject* root = nullptr;
  TestUnit* unit = nullptr;
  Mover* mover = nullptr;
  Jumper* arm = nullptr;
  Probe* hand = nullptr;

  // Passing false leaves Arm inactive when the root comes on, which keeps both Arm and Hand out of
  // the unit's discovery.
  void Build(bool armActive = true) {
    root = &world.Spawn("Root");
    root->SetActive(false);
    unit = &root->AddComponent<TestUnit>();
    mover = &root->AddComponent<Mover>();
    engine::GameObject& armObject = engine::GameObject::Create("Arm", root);
    arm = &armObject.AddComponent<Jumper>();
    engine::GameObject& handObject = engine::GameObject::Create("Hand", &armObject);
    hand = &handObject.AddComponent<Probe>();
    // Set before the root is activated, because that is when the unit collects its abilities.
    armObject.SetActive(armActive);
    root->SetActive(true);   // construction
    world.Step();            // initialization before the first frame
  }
};

}  // namespace

TEST_F(Fighter, TheUnitFindsConstructsAndInitializesItsAbilitiesInHierarchyOrder) {
  Build();
  ASSERT_EQ(unit->Abilities().size(), 3u);
  EXPECT_EQ(unit->Abilities()[0], mover);
  EXPECT_EQ(unit->Abilities()[1], arm);
  EXPECT_EQ(unit->Abilities()[2], hand);
  for (Probe* p : {static_cast<Probe*>(mover), static_cast<Probe*>(arm), hand}) {
    EXPECT_EQ(p->Unit(), unit);
    EXPECT_EQ(p->constructs, 1);
    EXPECT_EQ(p->initializes, 1);
    EXPECT_TRUE(p->IsActive());
  }
  // On the first activation the parent comes before its children, the reverse of the order used
  // when going off.
  EXPECT_EQ(unit->journal, (Journal{"Root.on", "Arm.on", "Hand.on"}));
  EXPECT_EQ(arm->InnerAbilities().size(), 1u) << "only abilities on child objects are inner";
  // Arm and Hand both lie below the root, where the mover sits, so it has two inner abilities.
  EXPECT_EQ(mover->InnerAbilities().size(), 2u);
}

TEST_F(Fighter, AnActiveAbilityRegistersForUpdatesAndLeavesWhenDeactivated) {
  Build();
  const int before = mover->updates;  // it came on before the first frame's updates
  EXPECT_EQ(before, 1);
  world.Step(2);
  EXPECT_EQ(mover->updates, before + 2);
  // Any engine object can serve as a holder; the root is merely a handy one.
  mover->AddDeactivator(root);
  world.Step(2);
  EXPECT_EQ(mover->updates, before + 2);
  EXPECT_EQ(Torvane::TimeManagement::TimeManager::Instance()->Updatables().Count(), 0);
}

TEST_F(Fighter, DeactivatorsCountOnceEachAndTheAbilityIsActiveOnlyWithNone) {
  Build();
  engine::GameObject& stun = world.Spawn("Stun");
  engine::GameObject& dash = world.Spawn("Dash");
  arm->AddDeactivator(&stun);
  // A repeated holder is ignored, so one removal releases it even though it was added twice.
  arm->AddDeactivator(&stun);
  arm->AddDeactivator(&dash);
  EXPECT_EQ(arm->DeactivatorsCount(), 2);
  EXPECT_FALSE(arm->IsActive());
  arm->RemoveDeactivator(&stun);
  EXPECT_FALSE(arm->IsActive());
  std::vector<const engine::Object*> holders;
  arm->GetDeactivators(holders);
  EXPECT_EQ(holders, (std::vector<const engine::Object*>{&dash}));
  arm->RemoveDeactivator(&dash);
  EXPECT_TRUE(arm->IsActive());
  // One activation comes from the build and one from the last release. Adding further holders
  // while the ability is already off runs no further step.
  EXPECT_EQ(arm->activations, 2);
  EXPECT_EQ(arm->deactivations, 1);
}

TEST_F(Fighter, ActivationEventsFollowTheStepsAndCarryTheAbility) {
  Build();
  arm->Activated().Add(engine::Delegate<void(IAbilityBase*)>::FromLambda(&events, "a", [this](IAbilityBase* a) {
    events.push_back(std::string("Activated ") + (a == arm ? "arm" : "?"));
  }));
  arm->Deactivated().Add(engine::Delegate<void(IAbilityBase*)>::FromLambda(&events, "d", [this](IAbilityBase*) {
    events.push_back("Deactivated");
  }));
  // Drops the entries from the build, so just the two changes below are compared.
  unit->journal.clear();
  arm->AddDeactivator(root);
  arm->RemoveDeactivator(root);
  EXPECT_EQ(events, (Journal{"Deactivated", "Activated arm"}));
  EXPECT_EQ(unit->journal, (Journal{"Hand.off", "Arm.off", "Hand.on", "Arm.on"}))
      << "inner abilities are held off first, then the parent's own step runs";
}

TEST_F(Fighter, InnerAbilitiesFollowTheirParentUnlessSomethingElseHoldsThemOff) {
  Build();
  engine::GameObject& other = world.Spawn("Other");
  hand->AddDeactivator(&other);
  arm->AddDeactivator(root);
  EXPECT_FALSE(hand->IsActive());
  EXPECT_EQ(hand->DeactivatorsCount(), 2) << "held by the parent's transform too";
  // Releasing the arm withdraws its own hold on the hand, which takes the hand from two holders to
  // one and so leaves it off.
  arm->RemoveDeactivator(root);
  EXPECT_FALSE(hand->IsActive()) << "still held by another";
  hand->RemoveDeactivator(&other);
  EXPECT_TRUE(hand->IsActive());
}

TEST_F(Fighter, AnAbilityOnAnInactiveObjectIsInitializedInactiveAndComesOnWithItsObject) {
  Build(/*armActive=*/false);
  EXPECT_EQ(unit->Abilities().size(), 1u) << "only abilities of active objects are discovered";
  arm = nullptr;

  // An ability switched off after construction: initialized but held off by its object.
  engine::GameObject& legObject = engine::GameObject::Create("Leg", root);
  legObject.SetActive(false);
  Jumper* leg = &legObject.AddComponent<Jumper>();
  // The unit made its discovery during the build, so the test has to carry out both lifetime steps
  // for this late arrival itself.
  leg->AbilityConstruct(unit);
  leg->AbilityInitialize(unit);
  EXPECT_TRUE(leg->IsLifetimeInitialized());
  EXPECT_FALSE(leg->IsActive());
  // Zero shows that the ability did not come on briefly during initialization before being held
  // off.
  EXPECT_EQ(leg->activations, 0);
  legObject.SetActive(true);
  EXPECT_TRUE(leg->IsActive());
  EXPECT_EQ(leg->activations, 1);
  legObject.SetActive(false);
  EXPECT_FALSE(leg->IsActive());
}

TEST_F(Fighter, LifecycleMisuseIsLoggedAndSkipped) {
  Build();
  // Leaves just the errors of the three calls below: a second initialization, a construction by
  // another unit and a disposal by another unit, one error each.
  world.Logs().Clear();
  arm->AbilityInitialize(unit);
  EXPECT_EQ(arm->initializes, 1);
  TestUnit& stranger = world.Spawn("Stranger").AddComponent<TestUnit>();
  arm->AbilityConstruct(&stranger);
  EXPECT_EQ(arm->Unit(), unit) << "an initialized ability keeps its unit";
  // Only the ability's own unit may dispose it, so this call leaves it initialized.
  arm->AbilityDispose(&stranger);
  EXPECT_TRUE(arm->IsLifetimeInitialized());
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error), 3u);
}

TEST_F(Fighter, DisposingTheUnitDeactivatesItsAbilitiesWithoutRaisingDeactivated) {
  Build();
  arm->Deactivated().Add(engine::Delegate<void(IAbilityBase*)>::FromLambda(&deactivated, "d", [this](IAbilityBase*) { ++deactivated; }));
  // Disposal runs the ability's own deactivation step once, but the event stays silent, so
  // listeners must not count on Deactivated to learn of a disposal.
  unit->Release();
  EXPECT_FALSE(arm->IsActive());
  EXPECT_FALSE(arm->IsLifetimeInitialized());
  EXPECT_EQ(arm->disposes, 1);
  EXPECT_EQ(arm->deactivations, 1);
  EXPECT_EQ(deactivated, 0);
  unit->Pick();
  EXPECT_TRUE(arm->IsActive());
  // Picking the unit up again repeats the initialization but not the construction, so anything set
  // in Construct has to survive a release.
  EXPECT_EQ(arm->constructs, 1);
  EXPECT_EQ(arm->initializes, 2);
}

TEST_F(Fighter, DestroyingTheFighterDisposesEverythingWithoutErrors) {
  Build();
  world.Step(2);
  engine::Destroy(root);
  // Lets the destruction finish before the log and the scheduler's list are checked.
  world.Step(2);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(Torvane::TimeManagement::TimeManager::Instance()->Updatables().Count(), 0);
}

TEST_F(Fighter, AnInnerAbilityDestroyedOnItsOwnIsSkippedWhenItsParentChanges) {
  Build();
  engine::Destroy(&hand->GetGameObject());
  // The hand is gone after this frame, while the arm had taken it in as an inner ability during
  // the build.
  world.Step();
  arm->AddDeactivator(root);  // must not reach the destroyed hand
  EXPECT_FALSE(arm->IsActive());
  arm->RemoveDeactivator(root);
  EXPECT_TRUE(arm->IsActive());
}
