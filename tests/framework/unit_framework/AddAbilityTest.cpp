/*
 * Checks the ways a unit can gain an ability at run time and what becomes of it afterwards. The
 * ability may be made fresh from its class, copied from a template object, or taken from the pool
 * through an AbilityTemplate, and each way sets it up before the call returns. The origin decides
 * the end: pool copies go back to the pool, fresh objects are destroyed, and template copies stay
 * with the unit. Asking for an ability the unit already has returns the existing one.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "framework/time_management/TimeManager.h"
#include "tests/framework/unit_framework/TestUnit.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;
using Torvane::LifetimeManagement::LifetimePool;

namespace {

struct Adding : ::testing::Test {
  TestWorld world;
  TestUnit* unit = nullptr;
  engine::GameObject* root = nullptr;
  engine::PrefabPtr jumperPrefab;
  engine::PrefabPtr moverPrefab;
  Journal added;

  Adding() {
    // The names must match the "type" entries in the prefab texts below, so registration comes
    // first.
    world.Registry().Register<Jumper>("Jumper");
    world.Registry().Register<Mover>("Mover");
    jumperPrefab = world.PrefabFromText(R"({"name": "JumperTemplate", "components": [{"type": "Jumper"}]})", "jumper.json");
    moverPrefab = world.PrefabFromText(R"({"name": "MoverTemplate", "components": [{"type": "Mover"}]})", "mover.json");
    root = &world.Spawn("Root");
    unit = &root->AddComponent<TestUnit>();
    // Gets the unit initialized by the engine before the tests add anything to it.
    world.Step();
    unit->OnAddAbility.Add(engine::Delegate<void(IAbility<TestUnit>*)>::FromLambda(this, "added", [this](IAbility<TestUnit>* a) {
      // The result is used without a check, so abilities added in this fixture must derive from
      // Probe. Noting the active state at the moment of the event shows whether set-up came before
      // the announcement.
      auto* probe = dynamic_cast<Probe*>(a);
      added.push_back(probe->Name() + (probe->IsActive() ? " active" : " inactive"));
    }));
  }
};

}  // namespace

TEST_F(Adding, AFreshAbilityIsAChildObjectNamedAfterItsClassAndIsSetUpAtOnce) {
  Jumper* jumper = unit->AddAbility<Jumper>();
  ASSERT_NE(jumper, nullptr);
  EXPECT_EQ(jumper->GetGameObject().Name(), "Jumper");
  EXPECT_EQ(jumper->GetGameObject().Parent(), root);
  EXPECT_TRUE(jumper->IsLifetimeInitialized());
  EXPECT_TRUE(jumper->IsActive());
  EXPECT_EQ(added, (Journal{"Jumper active"}));
  EXPECT_EQ(unit->AddAbility<Jumper>(), jumper) << "a second request returns the existing one";
  // Returning the existing ability must not announce it a second time.
  EXPECT_EQ(added.size(), 1u);
}

TEST_F(Adding, APoolCopyIsConstructedInitializedAndActiveBeforeTheCallReturns) {
  // Wrapping the prefab in an AbilityTemplate selects the pool; passing the prefab itself, as the
  // next test does, makes a plain copy.
  Mover* mover = unit->AddAbility(AbilityTemplate<Mover>{moverPrefab});
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->Unit(), unit);
  EXPECT_TRUE(mover->IsActive());
  EXPECT_EQ(added, (Journal{"MoverTemplate active"})) << "announced once it is set up";
  EXPECT_EQ(mover->GetGameObject().Parent(), root);
  EXPECT_EQ(unit->GetAbility<Mover>(), mover);
  EXPECT_EQ(unit->AddAbility(AbilityTemplate<Mover>{moverPrefab}), mover);
  world.Step();
  // The mover registered during the call, so the very next frame updates it.
  EXPECT_EQ(mover->updates, 1);
}

TEST_F(Adding, ACopyFromATemplateObjectIsSetUpAndStaysAfterDisposal) {
  Jumper* jumper = unit->AddAbility<Jumper>(jumperPrefab);
  ASSERT_NE(jumper, nullptr);
  EXPECT_TRUE(jumper->IsActive());
  EXPECT_EQ(jumper->GetGameObject().Parent(), root);
  EXPECT_EQ(LifetimePool::Instance()->FindPool(jumperPrefab), nullptr) << "not a pool copy";
  unit->Release();
  // Gives a delayed destruction the chance to happen, so the checks below show that the copy
  // really stays.
  world.Step();
  EXPECT_EQ(unit->GetAbility<Jumper>(), jumper) << "still the unit's after disposal";
  EXPECT_EQ(jumper->GetGameObject().Parent(), root);
}

TEST_F(Adding, DisposingTheUnitReturnsPoolCopiesAndDestroysFreshObjects) {
  Mover* pooled = unit->AddAbility(AbilityTemplate<Mover>{moverPrefab});
  Jumper* fresh = unit->AddAbility<Jumper>();
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The pooled
  // object is kept alive by the pool, so a plain pointer will do for it.
  engine::Ref<engine::GameObject> freshObject(&fresh->GetGameObject());
  engine::GameObject* pooledObject = &pooled->GetGameObject();
  unit->Release();
  world.Step();
  EXPECT_FALSE(freshObject) << "destroyed";
  EXPECT_FALSE(pooledObject->ActiveSelf());
  EXPECT_EQ(pooledObject->GetScene(), LifetimePool::Instance()->PoolScene());
  // The copy must forget its unit on the way back, so that another unit can take it.
  EXPECT_EQ(pooled->Unit(), nullptr);
  EXPECT_EQ(unit->Abilities().size(), 0u);
  EXPECT_EQ(unit->GetAbility<Mover>(), nullptr);
  EXPECT_EQ(Torvane::TimeManagement::TimeManager::Instance()->Updatables().Count(), 0);
}

TEST_F(Adding, APoolCopyUsedBeforeJoinsANewUnitWithoutBeingConstructedAgain) {
  Mover* first = unit->AddAbility(AbilityTemplate<Mover>{moverPrefab});
  unit->Release();
  TestUnit& other = world.Spawn("Other").AddComponent<TestUnit>();
  other.Pick();  // no frame in between: the pool's top-up would put a new copy on top
  Mover* again = other.AddAbility(AbilityTemplate<Mover>{moverPrefab});
  ASSERT_EQ(again, first) << "the same copy comes back out";
  // Construction happens once in the life of a copy and initialization once per use: one for the
  // first unit and one for the second.
  EXPECT_EQ(again->constructs, 1);
  EXPECT_EQ(again->initializes, 2);
  EXPECT_EQ(again->Unit(), &other);
  EXPECT_TRUE(again->IsActive());
}

TEST_F(Adding, RemovingARunTimeAdditionDisposesItAndSendsItBack) {
  Mover* pooled = unit->AddAbility(AbilityTemplate<Mover>{moverPrefab});
  Jumper* fresh = unit->AddAbility<Jumper>();
  engine::Ref<engine::GameObject> freshObject(&fresh->GetGameObject());
  unit->RemoveAbility(pooled);
  unit->RemoveAbility(fresh);
  EXPECT_FALSE(pooled->IsLifetimeInitialized());
  // The pooled copy is switched off at once, while the fresh object is checked for destruction
  // only after a frame.
  EXPECT_FALSE(pooled->GetGameObject().ActiveSelf());
  world.Step();
  EXPECT_FALSE(freshObject);
  EXPECT_EQ(unit->GetAbility<Jumper>(), nullptr);
  EXPECT_EQ(unit->Abilities().size(), 0u);
}

TEST_F(Adding, ATemplateWithoutTheAbilityIsAContentError) {
  engine::PrefabPtr empty = world.PrefabFromText(R"({"name": "Empty"})", "empty.json");
  // Both the pool and the plain copy have to refuse the template, and neither may leave a
  // half-added ability in the unit's list.
  EXPECT_THROW(unit->AddAbility(AbilityTemplate<Mover>{empty}), std::runtime_error);
  EXPECT_THROW(unit->AddAbility<Mover>(empty), std::runtime_error);
  EXPECT_EQ(unit->Abilities().size(), 0u);
}
