/*
 * These tests check the values that each kind of tween writes as time passes, and the ease curves
 * beneath them. A test starts a tween on a fresh transform or a captured variable, advances the
 * manager in fixed steps and compares the result with one worked out by hand. The shakes draw on
 * the engine's random generator, so it is seeded first to make runs repeatable. The time scale
 * test steps the whole world instead, since Advance hands the manager its deltas directly.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtils.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_tests {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;
using engine::Vec4;
namespace Tweens = engine::Tweens;

// One row of the jump test. The jumps last 1 s, so the fractions are also seconds, and they should
// be multiples of the 0.125 s step to be hit exactly.
struct JumpCase {
  const char* name;
  int jumps;
  std::vector<float> peaks;     // times (fractions of the duration) at full height
  std::vector<float> landings;  // times in between at no height
};

class JumpTest : public TweenTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, AJumpReachesItsHeightAtMidJumpAndEndsOnItsTarget) {
  const JumpCase& c = GetParam();
  const Vec3 start(1.0f, 0.0f, 0.0f);
  const Vec3 target(5.0f, 0.0f, 3.0f);
  const float height = 2.0f;
  // Each time gets its own transform and jump, so it is measured from a fresh start. Start and
  // target both lie at y = 0, which leaves the arc as the only source of height.
  for (float at : c.peaks) {
    engine::Transform& t = NewTransform(start);
    Tweens::LocalJump(t, target, height, c.jumps, 1.0f);
    Advance(at, 0.125f);
    EXPECT_NEAR(t.LocalPosition().y, height, 1e-4f) << "at " << at;
  }
  for (float at : c.landings) {
    engine::Transform& t = NewTransform(start);
    Tweens::LocalJump(t, target, height, c.jumps, 1.0f);
    Advance(at, 0.125f);
    EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-4f) << "at " << at;
  }
  engine::Transform& t = NewTransform(start);
  Tween jump = Tweens::LocalJump(t, target, height, c.jumps, 1.0f);
  Advance(0.5, 0.125f);
  EXPECT_GT(t.LocalPosition().x, start.x);  // travelling meanwhile
  Advance(0.5, 0.125f);
  EXPECT_EQ(t.LocalPosition(), target);
  EXPECT_FALSE(jump.IsActive());
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, JumpTest,
                         ::testing::Values(JumpCase{"one", 1, {0.5f}, {}},
                                           JumpCase{"two", 2, {0.25f, 0.75f}, {0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AJumpBetweenHeightsPeaksAboveTheStraightLine) {
  engine::Transform& t = NewTransform(Vec3(0.0f));
  Tweens::LocalJump(t, Vec3(0.0f, 2.0f, 0.0f), 1.0f, 1, 1.0f).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-4f);  // halfway up the line (1) plus the height (1)
}

TEST_F(TweenTest, AShakeMovesAroundWithinItsStrengthAndEndsWhereItStarted) {
  engine::Random::InitState(7);
  const Vec3 start(1.0f, 2.0f, 3.0f);
  engine::Transform& t = NewTransform(start);
  const float strength = 0.5f;
  Tween shake = Tweens::ShakePosition(t, 0.3f, strength, 10, 90.0f, false, true);
  float largest = 0.0f;
  for (int frame = 0; frame < 15; ++frame) {
    tweens.Manager().Update(0.02f, 0.02f);
    largest = std::max(largest, engine::Vec::Distance(t.LocalPosition(), start));
  }
  // The lower bound rules out a shake that passes by hardly moving.
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, strength + 1e-4f);
  // The 15 frames add up to about 0.3 s, and rounding may leave the shake just short of its end.
  // The extra time makes sure that it has finished.
  Advance(0.1, 0.02f);
  EXPECT_EQ(t.LocalPosition(), start);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, ASnappingShakeOnlyVisitsWholeUnits) {
  engine::Random::InitState(3);
  engine::Transform& t = NewTransform(Vec3(0.0f));
  Tweens::ShakePosition(t, 1.0f, 3.0f, 10, 90.0f, true, false);
  // 60 frames of 0.02 s make 1.2 s, so the check also covers the position after the shake has
  // ended.
  for (int frame = 0; frame < 60; ++frame) {
    tweens.Manager().Update(0.02f, 0.02f);
    const Vec3 p = t.LocalPosition();
    EXPECT_EQ(p, Vec3(std::round(p.x), std::round(p.y), std::round(p.z)));
  }
}

TEST_F(TweenTest, AnIntegerValueTweenHandsOnTruncatedValuesAndEndsOnItsTarget) {
  std::vector<int> seen;
  Tweens::Value(0, 7, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Advance(0.5, 0.125f);
  // Rounding would give 2 and 4 for the first two. There is no leading 0 either: the setter isn't
  // called when the tween is made.
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 5, 7}));  // 1.75, 3.5, 5.25, 7
}

TEST_F(TweenTest, AFloatTweenReadsItsStartFromTheGetterWhenItStarts) {
  float value = 2.0f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  value = 3.0f;  // changed before the tween starts: this is its start
  Advance(1.0);
  // After the delay, 0.5 s of the tween has run: 3 + 0.5 * (4 - 3) = 3.5. A start read at creation
  // would give 2 + 0.5 * 2 = 3.
  EXPECT_NEAR(value, 3.5f, 1e-5f);
}

TEST_F(TweenTest, AColourTweenGoesThroughTheSetter) {
  Vec4 colour(1.0f, 1.0f, 1.0f, 1.0f);
  Tweens::Color([&] { return colour; }, [&](Vec4 c) { colour = c; }, Vec4(0.0f, 1.0f, 0.0f, 1.0f), 0.3f);
  Advance(0.3, 0.1f);
  EXPECT_EQ(colour, Vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(TweenTest, EveryTweenerStartsWithTheDefaultEase) {
  EXPECT_EQ(engine::Easing::Default, Ease::OutQuad);
  float a = 0.0f, b = 0.0f;
  Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; });
  engine::Transform& t = NewTransform();
  Tweens::Scale(t, 0.0f, 1.0f);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  Advance(0.25);
  // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The scale runs from 1 down to 0, so it should
  // stand at 0.5625.
  const float expected = engine::Easing::Evaluate(Ease::OutQuad, 0.25f);
  EXPECT_NEAR(a, expected, 1e-6f);
  EXPECT_NEAR(b, expected, 1e-6f);
  EXPECT_NEAR(t.LocalScale().x, 1.0f - expected, 1e-6f);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop relies on the eases being numbered from 0 without gaps up to InOutBounce. An ease
  // numbered above that would not be tested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(engine::Easing::Evaluate(ease, 0.0f), 0.0f) << e;
    EXPECT_FLOAT_EQ(engine::Easing::Evaluate(ease, 1.0f), 1.0f) << e;
    // Values just inside the ends catch a curve that is right at 0 and 1 only through a special
    // case and jumps beside them.
    EXPECT_NEAR(engine::Easing::Evaluate(ease, 1e-6f), 0.0f, 1e-3f) << e;
    EXPECT_NEAR(engine::Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 1e-3f) << e;
  }
  EXPECT_FLOAT_EQ(engine::Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::Easing::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
}

TEST_F(TweenTest, ScaledTweensStopUnderATimeScaleOfZeroAndRealTimeOnesGoOn) {
  engine::Transform& scaled = NewTransform();
  engine::Transform& real = NewTransform();
  Tweens::LocalMove(scaled, Vec3(1.0f), 1.0f);
  Tweens::LocalMove(real, Vec3(1.0f), 1.0f).SetUpdate(true);
  engine::Time::SetTimeScale(0.0f);
  world.Step(60);
  // The time scale is set through a static call, not on this world, so it is put back before the
  // results are checked.
  engine::Time::SetTimeScale(1.0f);
  ExpectVecNear(scaled.LocalPosition(), Vec3(0.0f));
  ExpectVecNear(real.LocalPosition(), Vec3(1.0f));
}

}  // namespace
}  // namespace tween_tests
