/*
 * Checks how a unit answers requests for an ability by class, base class or interface, and when it
 * may reuse an answer. Found abilities are cached under the type that was asked for, and misses
 * are recorded apart from them. Adding an ability clears the misses and removing one drops the
 * answers that named it, so no request returns a stale result. The two counters let the tests see
 * whether a request was answered from what is kept or added a new entry.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/framework/unit_framework/TestUnit.h"
#include "tests/support/TestWorld.h"

using namespace framework_tests;
using testing_support::TestWorld;

namespace {

// Kinds no unit carries, many enough to share the recent answers' sets.
template <int N>
class NeverCarried : public virtual IAbilityBase {};

// Each number makes a distinct class and so a distinct request. The fold adds one for each null
// answer, so the sum equals the length of the sequence when none is found.
template <int... N>
int MissesAmong(TestUnit& unit, std::integer_sequence<int, N...>) {
  return ((unit.GetAbility<NeverCarried<N>>() == nullptr ? 1 : 0) + ...);
}

struct Lookup : ::testing::Test {
  TestWorld world;
  TestUnit* unit = nullptr;
  FastMover* fast = nullptr;
  Jumper* jumper = nullptr;
  Lookup() {
    engine::GameObject& root = world.Spawn("Root");
    // The root stays off while it is put together, so the unit looks for its abilities when all of
    // them are in place.
    root.SetActive(false);
    unit = &root.AddComponent<TestUnit>();
    jumper = &root.AddComponent<Jumper>();
    // Placed on a child object, so it comes after the jumper in discovery order, which the tests
    // below rely on.
    fast = &engine::GameObject::Create("Legs", &root).AddComponent<FastMover>();
    root.SetActive(true);
    world.Step();
  }
};

}  // namespace

TEST_F(Lookup, FindsAbilitiesByClassBaseClassAndInterface) {
  EXPECT_EQ(unit->GetAbility<Jumper>(), jumper);
  EXPECT_EQ(unit->GetAbility<FastMover>(), fast);
  EXPECT_EQ(unit->GetAbility<Mover>(), fast);
  EXPECT_EQ(unit->GetAbility<IMover>(), fast);
  EXPECT_EQ(unit->GetAbility<Torvane::TimeManagement::IUpdatable>(), fast);
  EXPECT_EQ(jumper->GetAbility<IMover>(), fast) << "abilities ask their unit for siblings";
  Probe* probe = nullptr;
  EXPECT_TRUE(unit->TryGetAbility(probe));
  EXPECT_EQ(probe, jumper) << "the first in discovery order";
  EXPECT_EQ(unit->GetAbilities<Probe>(), (std::vector<Probe*>{jumper, fast}));
}

TEST_F(Lookup, AnInterfaceLookUpIsCachedUnderTheInterfaceAndNotWalkedAgain) {
  const size_t before = unit->CachedLookupCount();  // the exact classes found at construction
  // One entry for Jumper and one for FastMover, the two abilities the fixture builds.
  EXPECT_EQ(before, 2u);
  IAbilityBase* first = unit->GetAbility<IAbilityBase>();
  EXPECT_EQ(first, jumper);
  // The interface gets an entry of its own, although the jumper was already cached under its
  // class.
  EXPECT_EQ(unit->CachedLookupCount(), before + 1);
  EXPECT_EQ(unit->GetAbility<IAbilityBase>(), jumper);
  EXPECT_EQ(unit->GetAbility<Jumper>(), jumper);
  EXPECT_EQ(unit->CachedLookupCount(), before + 1) << "hits add nothing";
}

TEST_F(Lookup, AMissIsRecordedOnceAndClearedByAnAddition) {
  EXPECT_EQ(unit->GetAbility<Absent>(), nullptr);
  EXPECT_EQ(unit->GetAbility<Absent>(), nullptr);
  // The second request meets the recorded miss and adds no other.
  EXPECT_EQ(unit->KnownMissCount(), 1u);
  Absent* added = unit->AddAbility<Absent>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(unit->GetAbility<Absent>(), added);
  EXPECT_EQ(unit->KnownMissCount(), 0u);
}

TEST_F(Lookup, AMissOfAnInterfaceIsClearedWhenAnAbilityImplementingItArrives) {
  // Removes the one ability that is an IMover, so that the next request records a miss for the
  // interface.
  unit->RemoveAbility(fast);
  EXPECT_EQ(unit->GetAbility<IMover>(), nullptr);
  Mover* mover = unit->AddAbility<Mover>();
  EXPECT_EQ(unit->GetAbility<IMover>(), mover);
}

TEST_F(Lookup, RemovingAnAbilityDropsEveryCachedAnswerThatNamedIt) {
  // These requests store the same ability under two more types besides its own class, and the
  // removal has to find all three.
  EXPECT_EQ(unit->GetAbility<IMover>(), fast);
  EXPECT_EQ(unit->GetAbility<Mover>(), fast);
  unit->RemoveAbility(fast);
  EXPECT_EQ(unit->GetAbility<IMover>(), nullptr);
  EXPECT_EQ(unit->GetAbility<Mover>(), nullptr);
  EXPECT_EQ(unit->GetAbility<FastMover>(), nullptr);
  // The pointer is read after the removal, so this relies on the object not being freed at once.
  EXPECT_FALSE(fast->IsLifetimeInitialized()) << "removal disposes it";
}

// The recent answers sit in front of the dictionary and the misses: asked in turn
// for far more kinds than they hold, a unit still answers every one as before, and
// a miss it keeps gives way to an ability that arrives later.
TEST_F(Lookup, ManyKindsAskedInTurnKeepTheirAnswersAndAKeptMissGivesWayToAnAddition) {
  // The first round fills the stores and the later two must repeat the same answers from them.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(MissesAmong(*unit, std::make_integer_sequence<int, 80>{}), 80);
    EXPECT_EQ(unit->GetAbility<Jumper>(), jumper);
    EXPECT_EQ(unit->GetAbility<IMover>(), fast);
    EXPECT_EQ(unit->GetAbility<Absent>(), nullptr);
    EXPECT_EQ(unit->GetAbility<FastMover>(), fast);
  }
  // 80 kinds from the sequence plus Absent make 81, and the repeated rounds add nothing.
  EXPECT_EQ(unit->KnownMissCount(), 81u);
  Absent* added = unit->AddAbility<Absent>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(unit->GetAbility<Absent>(), added) << "the kept miss went with the addition";
  // Clearing the misses must not turn one into a hit: this kind is looked for afresh and is still
  // not found.
  EXPECT_EQ(unit->GetAbility<NeverCarried<3>>(), nullptr);
  EXPECT_EQ(unit->GetAbility<Jumper>(), jumper);
}
