/*
 * Checks that the engine's time scale is the product of the factors of the registered modifiers.
 * Factors are read when a modifier is added or removed, so changing one in between leaves the
 * scale as it was. The same modifier may be registered more than once, and each occurrence
 * multiplies again.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/time_management/TimeManager.h"
#include "tests/support/TestWorld.h"

using namespace Torvane::TimeManagement;
using testing_support::TestWorld;

namespace {

struct Factor : ITimeScaleModifier {
  explicit Factor(float f) : value(f) {}
  float TimeScale() const override { return value; }
  // Left open to change, so a test can alter the factor after registering it.
  float value;
};

}  // namespace

TEST(TimeScale, FactorsMultiplyAndRemovingThemRestoresTheRest) {
  TestWorld world;
  Factor a(0.5f), b(0.5f);
  TimeManager::AddTimeScaleModifier(&a);
  TimeManager::AddTimeScaleModifier(&b);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  TimeManager::RemoveTimeScaleModifier(&a);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  TimeManager::RemoveTimeScaleModifier(&b);
  // With no modifiers left the product is 1, the normal speed.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(TimeScale, AFactorIsReadOnlyWhenAModifierIsAddedOrRemoved) {
  TestWorld world;
  Factor a(0.5f), b(2.0f);
  TimeManager::AddTimeScaleModifier(&a);
  a.value = 0.1f;
  world.Step();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "a later change has no effect by itself";
  TimeManager::AddTimeScaleModifier(&b);
  // 0.1 times 2.0 gives 0.2, whereas the old 0.5 would have given 1.0.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f) << "the next add reads every factor again";
}

TEST(TimeScale, AModifierAddedTwiceCountsTwiceAndRemovalTakesOneOccurrence) {
  TestWorld world;
  Factor a(0.5f);
  TimeManager::AddTimeScaleModifier(&a);
  TimeManager::AddTimeScaleModifier(&a);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  TimeManager::RemoveTimeScaleModifier(&a);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  // The pointer was listed twice, so one entry stays and still applies its 0.5.
  EXPECT_EQ(TimeManager::Instance()->Modifiers().size(), 1u);
}

TEST(TimeScale, FactorsAreNotClampedAboveOne) {
  TestWorld world;
  Factor a(3.0f), b(2.0f);
  TimeManager::AddTimeScaleModifier(&a);
  TimeManager::AddTimeScaleModifier(&b);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 6.0f);
}

TEST(TimeScale, ModifiersAfterQuitDoNotFail) {
  TestWorld world;
  Factor a(0.5f);
  // Created first, so the calls below meet a scheduler that existed before the quit.
  TimeManager::Instance();
  world.GetEngine().ApplicationQuitting.Invoke();
  TimeManager::AddTimeScaleModifier(&a);
  TimeManager::RemoveTimeScaleModifier(&a);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}
