// Once a fight is under way its frames allocate nothing: physics (Bullet
// included), game logic, animation, hit effects and damage numbers, and in a match
// the bots, the match driver, the camera rig and the sound, all reuse what the
// first seconds of the fight made. Counted on the main thread, not timed: the
// count is the same on every machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/LevelMatch.h"
#include "bench/support/SandboxBrawl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsReserve.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/DamageNumbers.h"
#include "game/character/ability/DamageNumbersAbility.h"
#include "game/character/ability/Weapon.h"
#include "game/shell/DynamicCanvas.h"
#include "tests/support/TestWorld.h"

namespace {

// Lists every allocation counted from here on when KELVASH_TRACE_ALLOCATIONS is
// set, to find what a failing count allocated.
void TraceIfAsked() { bench::TraceAllocations(std::getenv("KELVASH_TRACE_ALLOCATIONS") != nullptr); }

// The first fighter's attack, a second into a two-fighter sandbox brawl.
Kelvash::Character::Ability::AttackAbility* FirstFighterAttackUnderWay(bench::SandboxBrawl& brawl) {
  for (int i = 0; i < 50; ++i) brawl.Frame();
  return brawl.Brawlers()[0].unit->GetAbility<Kelvash::Character::Ability::AttackAbility>();
}

TEST(SteadyFrame, ABrawlOfTwelveFightersAllocatesNothingPerFrameOnceUnderWay) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 12);
  ASSERT_EQ(brawl.Brawlers().size(), 12u);
  // Long enough for every pool to have held as many copies as the fight keeps
  // out at once (an effect is out for 3 s).
  for (int i = 0; i < 1500; ++i) brawl.Frame();

  uint64_t total = 0;
  int framesWithAllocations = 0, firstFrame = -1;
  // KELVASH_TRACE_ALLOCATIONS=1 prints where any allocation came from.
  TraceIfAsked();
  for (int i = 0; i < 400; ++i) {
    bench::AllocScope scope;
    brawl.Frame();
    const uint64_t n = scope.Count();
    total += n;
    if (n > 0 && firstFrame < 0) firstFrame = brawl.FrameCount();
    framesWithAllocations += n > 0;
  }
  bench::TraceAllocations(false);
  EXPECT_EQ(total, 0u) << framesWithAllocations << " frames allocated, the first at frame " << firstFrame;
  EXPECT_GE(bench::OnArena(brawl.Brawlers()), 6) << "the fight must still be on";
}

// A first pick-up mid-fight subscribes the fighter to the new weapon's striking
// colliders and swaps its animator's controller: room for both was made at load.
TEST(SteadyFrame, TakingUpAnotherWeaponMidFightAllocatesNothing) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 2);
  auto* attack = FirstFighterAttackUnderWay(brawl);
  ASSERT_NE(attack, nullptr);
  std::vector<std::string> ids;
  for (const Weapon* weapon : attack->Weapons())
    if (weapon) ids.push_back(weapon->ID);
  ASSERT_GE(ids.size(), 2u) << "the fighter must carry more than one weapon";
  TraceIfAsked();
  for (const std::string& id : ids) {
    bench::AllocScope scope;
    attack->SetWeapon(id);
    EXPECT_EQ(scope.Count(), 0u) << "taking up " << id;
  }
  bench::TraceAllocations(false);
}

// Every carried weapon's striking colliders first come on at that weapon's first
// strike, mid-fight: the fighter made their physics records at load.
TEST(SteadyFrame, TheFirstStrikeWithEveryCarriedWeaponAllocatesNothing) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 2);
  auto* attack = FirstFighterAttackUnderWay(brawl);
  ASSERT_NE(attack, nullptr);
  std::vector<Weapon*> weapons = attack->Weapons();
  ASSERT_GE(weapons.size(), 2u);
  TraceIfAsked();
  int colliders = 0;
  for (Weapon* weapon : weapons) {
    attack->SetWeapon(weapon->ID);
    for (const Weapon::ComboAttackParameters& step : weapon->ComboAttacks)
      for (engine::Collider* collider : step.AttackColliders) {
        bench::AllocScope scope;
        collider->SetEnabled(true);
        EXPECT_EQ(scope.Count(), 0u) << weapon->ID << ": " << collider->GetGameObject().Name();
        EXPECT_TRUE(collider->IsActiveAndEnabled()) << "the worn weapon's collider comes on";
        collider->SetEnabled(false);
        ++colliders;
      }
  }
  bench::TraceAllocations(false);
  EXPECT_GE(colliders, 2 * static_cast<int>(weapons.size()));
}

namespace {
// Ability kinds no fighter carries: each look-up for one is a miss.
template <int N>
struct NeverCarried : Torvane::UnitFramework::IAbility<Kelvash::Character::CharacterUnit> {};

template <int... N>
int LookUpMissing(Kelvash::Character::CharacterUnit& unit, std::integer_sequence<int, N...>) {
  return ((unit.GetAbility<NeverCarried<N>>() == nullptr ? 1 : 0) + ...);
}
}  // namespace

// A first hit on a box asks it for a hit reaction and a rig it lacks; a bot is
// asked for player control: a unit records a dozen such misses in room it has.
TEST(SteadyFrame, AUnitRecordsADozenAbilitiesItLacksWithoutAllocating) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 1);
  Kelvash::Character::CharacterUnit& unit = *brawl.Brawlers()[0].unit;
  const size_t before = unit.KnownMissCount();
  bench::AllocScope scope;
  const int misses = LookUpMissing(unit, std::make_integer_sequence<int, 12>{});
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(misses, 12);
  EXPECT_EQ(unit.KnownMissCount(), before + 12) << "every miss is recorded, so the next ask is quick";
}

// In a heap of fighters more than a dozen colliders may enter one fighter's
// trigger in a single physics step; each is announced once, in kept room.
TEST(SteadyFrame, FortyCollidersEnteringAFightersTriggerInOneStepAllocateNothing) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 1);
  Kelvash::Character::PhysicsCharacter* body = brawl.Brawlers()[0].unit->PhysicsCharacter();
  ASSERT_NE(body, nullptr);
  std::vector<engine::Collider*> others;
  for (int i = 0; i < 40; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Other");
    others.push_back(&object.AddComponent<engine::SphereCollider>());
  }
  struct Listener {
    int heard = 0;
    void Hear(engine::Collider&) { ++heard; }
  } listener;
  body->TriggerEnterActivate.Add<&Listener::Hear>(&listener);
  bench::AllocScope scope;
  for (engine::Collider* other : others) body->OnTriggerEnter(*other);
  for (engine::Collider* other : others) body->OnTriggerEnter(*other);  // the same step: not again
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(listener.heard, 40);
}

// Each fighter's damage numbers ability counts one number toward the pool when the
// fighter spawns, so a crowd of numbers (one per fighter) needs no copy made mid-fight.
TEST(SteadyFrame, AsManyDamageNumbersAsFightersComeFromCopiesMadeAtSpawn) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  constexpr int kFighters = 20;
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, kFighters);
  auto* numbers = brawl.Brawlers()[0].unit->GetAbility<DamageNumbersAbility>();
  ASSERT_NE(numbers, nullptr);
  ASSERT_TRUE(numbers->DamageNumbersTemplate());
  for (int i = 0; i < 60; ++i) brawl.Frame();  // the pool makes one copy a frame
  using Torvane::LifetimeManagement::LifetimePool;
  std::vector<DamageNumbers*> shown;
  shown.reserve(kFighters);
  TraceIfAsked();
  bench::AllocScope scope;
  for (int i = 0; i < kFighters; ++i)
    shown.push_back(LifetimePool::GetInstance<DamageNumbers>(numbers->DamageNumbersTemplate(), nullptr));
  const uint64_t count = scope.Count();
  bench::TraceAllocations(false);
  EXPECT_EQ(count, 0u);
  for (DamageNumbers* number : shown) EXPECT_NE(number, nullptr);
}

// A box's debris first comes on when the box breaks, mid-fight; the box reserves
// the physics records of its pieces at load, so switching them on and stepping
// them allocates nothing (the Bullet bodies' memory included).
TEST(SteadyFrame, DebrisReservedAtLoadComesOnWithoutAllocating) {
  testing_support::TestWorld world;
  engine::RegisterPhysicsComponents(world.Registry());
  engine::PhysicsWorld physics(world.GetEngine(), engine::PhysicsSettings::Load(world.Assets()));
  engine::GameObject& ground = world.Spawn("Ground");
  ground.GetTransform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
  ground.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(20.0f, 1.0f, 20.0f));
  auto pieces = [&](const char* name, int count, float z, bool on) {
    engine::GameObject& group = world.Spawn(name);
    group.SetActive(on);  // off from the start: the pieces never came on
    for (int i = 0; i < count; ++i) {
      engine::GameObject& piece = world.Spawn("Piece");
      piece.SetParent(&group, false);
      piece.GetTransform().SetLocalPosition(engine::Vec3(static_cast<float>(i) * 0.6f - 5.0f, 0.5f, z));
      piece.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.4f));
      piece.AddComponent<engine::Rigidbody>();
    }
    return &group;
  };
  // The fight so far: bodies that settled on the ground (Bullet's own working
  // arrays have grown for them), some of them gone again.
  constexpr int kPieces = 6;
  pieces("Crowd", 10, 3.0f, true);
  engine::GameObject* gone = pieces("Gone", kPieces, -3.0f, true);
  engine::GameObject* debris = pieces("Debris", kPieces, 0.0f, false);
  world.Step(30);
  gone->SetActive(false);
  world.Step();
  engine::ReservePhysicsRecords(&world.GetEngine(), *debris);
  world.Step();

  TraceIfAsked();
  bench::AllocScope scope;
  debris->SetActive(true);
  world.Step(3);
  const uint64_t count = scope.Count();
  bench::TraceAllocations(false);
  EXPECT_EQ(count, 0u);
  EXPECT_LT(debris->GetComponentInChildren<engine::Rigidbody>()->GetTransform().Position().y, 0.5f)
      << "the pieces are in the world and fall";
}

// Health bars and damage numbers come from the pool and hang under the screen
// canvas while shown: the canvas has room for a crowd of them from the start.
TEST(SteadyFrame, HangingManyFloatingWidgetsUnderTheScreenCanvasAllocatesNothing) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 2);
  brawl.Frame();
  DynamicCanvas* canvas = DynamicCanvas::Instance();
  ASSERT_NE(canvas, nullptr);
  std::vector<engine::GameObject*> widgets;
  for (int i = 0; i < 100; ++i) widgets.push_back(&engine::GameObject::Create("Widget"));
  bench::AllocScope scope;
  for (engine::GameObject* widget : widgets) widget->SetParent(&canvas->GetGameObject(), false);
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_GE(canvas->GetGameObject().ChildCount(), widgets.size());
}

// A ring that falls asks for a navigation rebuild, which gathers the arena's
// pieces into a kept list and hands a copy to the worker in a reused record:
// those frames allocate nothing on the main thread either.
TEST(SteadyFrame, AMatchOfTenFightersDrivenByBotsAllocatesNothingPerFrameRebuildsIncluded) {
#if defined(__SANITIZE_ADDRESS__)
  // There the routines' frame pool hands every frame to the sanitizer's allocator.
  GTEST_SKIP() << "coroutine frames are not pooled under the address sanitizer";
#endif
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::LevelMatch match(KELVASH_TEST_CONTENT_DIR, "location1", 3, 10, true);
  ASSERT_TRUE(match.StartFight());
  ASSERT_EQ(match.Fighters(), 10);
  for (int i = 0; i < 1500; ++i) match.Frame();

  engine::NavMeshBuilder& builder = engine::NavigationSystem::Of(&match.Engine())->Builder();
  uint64_t total = 0;
  int framesWithAllocations = 0, firstFrame = -1;
  const uint64_t requestsBefore = builder.AsyncRequestCount();
  TraceIfAsked();
  for (int i = 0; i < 400; ++i) {
    bench::AllocScope scope;
    match.Frame();
    const uint64_t n = scope.Count();
    total += n;
    if (n > 0 && firstFrame < 0) firstFrame = match.FrameCount();
    framesWithAllocations += n > 0;
  }
  bench::TraceAllocations(false);
  EXPECT_EQ(total, 0u) << framesWithAllocations << " frames allocated, the first at frame " << firstFrame;
  EXPECT_GE(builder.AsyncRequestCount() - requestsBefore, 1u) << "a ring must fall meanwhile for the count to cover a rebuild";
  EXPECT_GE(match.OnArena(), 5) << "the fight must still be on";
}

}  // namespace
