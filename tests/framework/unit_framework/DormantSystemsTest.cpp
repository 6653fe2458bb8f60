/*
 * Checks how abilities are switched on and off from outside: passive abilities called per frame,
 * activators that hold an ability on, and a cooldown that holds one off after it acts. The small
 * ability classes add just the interface under test to the shared probe, and MakeUnit puts one of
 * them on a fresh unit. Where a test needs a system, it creates it before the units and then steps
 * the world, because the system perceives abilities as frames run.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "framework/unit_framework/ActiveAbilitySystem.h"
#include "framework/unit_framework/CooldownComponent.h"
#include "framework/unit_framework/PassiveSystem.h"
#include "tests/framework/unit_framework/TestUnit.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;

namespace {

class Regen final : public Probe, public IPassiveAbility {
  TORVANE_LIFETIME_CLASS(Regen, Probe, IPassiveAbility)
 public:
  int acts = 0;
  bool fail = false;
  // The count goes up before the throw, so a failing call is counted as well.
  void PassiveAct() override {
    ++acts;
    if (fail) throw std::runtime_error("regen failed");
  }
};

class Shield final : public Probe, public IActiveAbility {
  TORVANE_LIFETIME_CLASS(Shield, Probe, IActiveAbility)
};

class Punch final : public Probe, public IActAbility {
  TORVANE_LIFETIME_CLASS(Punch, Probe, IActAbility)
 public:
  engine::Event<IActAbility*>& Acted() override { return _acted; }
  // Raises the event by hand, which is what a listener such as the cooldown reacts to.
  void Act() { _acted.Invoke(this); }

 private:
  engine::Event<IActAbility*> _acted;
};

template <class A>
struct OneAbility {
  TestUnit* unit;
  A* ability;
};

// Both components are added while the object is switched off, so that switching it on meets the
// unit and its ability together. The returned pointers own nothing and hold only as long as the
// spawned object does.
template <class A>
OneAbility<A> MakeUnit(TestWorld& world, const std::string& name) {
  engine::GameObject& root = world.Spawn(name);
  root.SetActive(false);
  TestUnit& unit = root.AddComponent<TestUnit>();
  A& ability = root.AddComponent<A>();
  root.SetActive(true);
  return {&unit, &ability};
}

}  // namespace

TEST(PassiveSystem, CallsEachActivePassiveAbilityOncePerFrame) {
  TestWorld world;
  PassiveSystem& system = PassiveSystem::CreateInstance();
  auto a = MakeUnit<Regen>(world, "A");
  auto b = MakeUnit<Regen>(world, "B");
  world.Step();  // initialized (and perceived) before the first frame's updates
  world.Step(2);
  EXPECT_EQ(system.PassiveCount(), 2u);
  EXPECT_GE(a.ability->acts, 2);
  int before = a.ability->acts;
  // The unit itself serves as the key of the deactivator, so the same pointer has to be passed to
  // take it away again.
  a.ability->AddDeactivator(a.unit);
  world.Step(2);
  EXPECT_EQ(a.ability->acts, before) << "inactive: not called";
  EXPECT_EQ(system.ActiveCount(), 1u);
  b.ability->fail = true;
  a.ability->RemoveDeactivator(a.unit);
  world.Step();
  // Exactly one frame ran since the deactivator was removed, and in that frame the other ability
  // threw.
  EXPECT_EQ(a.ability->acts, before + 1) << "a failing act does not stop the others";
  EXPECT_GE(world.Logs().Count(engine::LogLevel::Exception, "regen failed"), 1u);
  a.unit->Release();
  EXPECT_EQ(system.PassiveCount(), 1u);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "activation"), 0u) << "bookkeeping stayed consistent";
}

TEST(ActiveAbilitySystem, AnActivatorDrivenAbilityRunsOnlyWhileHeldOn) {
  TestWorld world;
  ActiveAbilitySystem::CreateInstance();
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Info, "Active ability system initialized"), 1u);
  world.Step();  // the system itself is initialized and starts perceiving
  auto s = MakeUnit<Shield>(world, "S");
  world.Step();
  EXPECT_FALSE(s.ability->IsActive()) << "no activator yet";
  ASSERT_NE(s.ability->GetComponent<ActiveComponent>(), nullptr);

  engine::GameObject& button = world.Spawn("Button");
  engine::GameObject& pickup = world.Spawn("Pickup");
  ActiveAbilitySystem::AddActivator(s.ability, &button);
  // The repeated button must not count twice: the first removal below returns true, the second
  // finds nothing and returns false, and the pickup alone keeps the ability on in between.
  ActiveAbilitySystem::AddActivator(s.ability, &button);
  ActiveAbilitySystem::AddActivator(s.ability, &pickup);
  EXPECT_TRUE(s.ability->IsActive());
  EXPECT_TRUE(ActiveAbilitySystem::RemoveActivator(s.ability, &button));
  EXPECT_TRUE(s.ability->IsActive());
  EXPECT_FALSE(ActiveAbilitySystem::RemoveActivator(s.ability, &button));
  EXPECT_TRUE(ActiveAbilitySystem::RemoveActivator(s.ability, &pickup));
  EXPECT_FALSE(s.ability->IsActive());
}

TEST(Cooldown, HoldsTheAbilityOffForItsCooldownAfterEachAct) {
  TestWorld world;
  auto p = MakeUnit<Punch>(world, "P");
  CooldownComponent& cooldown = p.unit->GetGameObject().AddComponent<CooldownComponent>();
  cooldown.SetCooldown(0.1f);
  world.Step();
  ASSERT_TRUE(p.ability->IsActive());
  p.ability->Act();
  EXPECT_FALSE(p.ability->IsActive());
  world.Step(4);
  EXPECT_FALSE(p.ability->IsActive());
  // With 0.1 s of cooldown the ability is still off four frames after the act and back on by the
  // sixth.
  world.Step(2);
  EXPECT_TRUE(p.ability->IsActive());
}

TEST(Cooldown, NeedsAnActingAbilityOnItsObject) {
  TestWorld world;
  // No unit or ability is on this object, so adding the component has to log its exception at
  // once, without a step.
  world.Spawn("Bare").AddComponent<CooldownComponent>();
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Exception, "needs an acting ability"), 1u);
}
