/*
 * Checks when the parts of a tween sequence run and what state it is left in. Each test builds a
 * sequence from moves, waits and callbacks, moves time on with Advance or with the world's fixed
 * frames, and compares positions and counters with values worked out from the timeline. Items have
 * to be added before the first update, since a started sequence refuses more. Time adds up over
 * the calls within a test.
 */
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_tests {
namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
namespace Tweens = engine::Tweens;

TEST_F(TweenTest, AMoveWaitCallbackMoveBackSequenceHitsItsTimes) {
  engine::Transform& t = NewTransform();
  const Vec3 far(4.0f, 0.0f, 0.0f);
  int callbacks = 0;
  int completes = 0;
  Sequence s = Tweens::NewSequence();
  // The timeline is: move out from 0 to 1 s, wait until 1.5 s, callback at 1.5 s, move back until
  // 2.5 s.
  s.Append(Tweens::LocalMove(t, far, 1.0f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { ++callbacks; })
      .Append(Tweens::LocalMove(t, Vec3(0.0f), 1.0f))
      .OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Advance(0.5);  // halfway through the first move; the default ease (OutQuad) is 3/4 of the way
  ExpectVecNear(t.LocalPosition(), far * 0.75f);
  Advance(0.5);
  ExpectVecNear(t.LocalPosition(), far);
  Advance(0.25);
  ExpectVecNear(t.LocalPosition(), far);
  EXPECT_EQ(callbacks, 0);
  Advance(0.25);  // 1.5 s
  EXPECT_EQ(callbacks, 1);
  ExpectVecNear(t.LocalPosition(), far);
  Advance(0.5);  // halfway back
  // OutQuad has covered 3/4 of the way home at half time, so a quarter of the distance is left: x
  // = 1 out of 4.
  ExpectVecNear(t.LocalPosition(), far * 0.25f);
  EXPECT_TRUE(s.IsPlaying());
  Advance(0.5);  // 2.5 s: back home, done and gone
  ExpectVecNear(t.LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TheSameSequenceKeepsItsTimesInEngineFrames) {
  engine::Transform& t = NewTransform();
  float calledAt = -1.0f;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(t, Vec3(1.0f, 0.0f, 0.0f), 1.0f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calledAt = s.Elapsed(); })
      .Append(Tweens::LocalMove(t, Vec3(0.0f), 1.0f));
  world.Step(50);  // 1.0 s of 0.02 s frames
  ExpectVecNear(t.LocalPosition(), Vec3(1.0f, 0.0f, 0.0f), 1e-3f);
  world.Step(100);
  EXPECT_GE(calledAt, 1.5f - 1e-4f);
  // Frames are 0.02 s long, so the callback may see a time up to one frame past 1.5 s; 1e-4 allows
  // for float rounding.
  EXPECT_LT(calledAt, 1.52f + 1e-4f);
  world.Step(30);
  EXPECT_FALSE(s.IsActive());
  ExpectVecNear(t.LocalPosition(), Vec3(0.0f));
}

TEST_F(TweenTest, JoinAndInsertPlaceTweensWhereAsked) {
  engine::Transform& a = NewTransform();
  engine::Transform& b = NewTransform();
  engine::Transform& c = NewTransform();
  Sequence s = Tweens::NewSequence();
  // Join starts b together with a at 0 s. Insert places c at 2 s regardless of where the others
  // end, so the total is 2 + 1 = 3 s.
  s.Append(Tweens::LocalMove(a, Vec3(1.0f), 1.0f).SetEase(Ease::Linear))
      .Join(Tweens::LocalMove(b, Vec3(2.0f), 1.0f).SetEase(Ease::Linear))
      .Insert(2.0f, Tweens::LocalMove(c, Vec3(3.0f), 1.0f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  Advance(0.5);
  ExpectVecNear(a.LocalPosition(), Vec3(0.5f));
  ExpectVecNear(b.LocalPosition(), Vec3(1.0f));
  ExpectVecNear(c.LocalPosition(), Vec3(0.0f));
  Advance(2.0);  // 2.5 s
  // c has run for 2.5 - 2.0 = 0.5 s, half of its move to 3.
  ExpectVecNear(c.LocalPosition(), Vec3(1.5f));
}

TEST_F(TweenTest, EndlessLoopsRestartFromTheStartEachLoop) {
  engine::Transform& t = NewTransform(Vec3(0.0f));
  int loopCallbacks = 0;
  int steps = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(t, Vec3(1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++loopCallbacks; })
      .SetLoops(-1)
      .OnStepComplete([&] { ++steps; });
  Advance(0.75);
  EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-5f);
  Advance(0.5);  // 1.25 s: a new loop started again from 0
  EXPECT_NEAR(t.LocalPosition().x, 0.25f, 1e-5f);
  EXPECT_EQ(loopCallbacks, 1);
  EXPECT_EQ(steps, 1);
  // This single step crosses ten loop ends, and each must still run its callback and step handler:
  // 1 + 10 = 11.
  Advance(10.0);  // 11.25 s
  EXPECT_NEAR(t.LocalPosition().x, 0.25f, 1e-5f);
  EXPECT_EQ(loopCallbacks, 11);
  EXPECT_EQ(steps, 11);
  EXPECT_EQ(s.CompletedLoops(), 11);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, AnEndlessTweenerRestartsFromItsFirstStartValue) {
  engine::Transform& t = NewTransform();
  t.SetLocalScale(Vec3(0.0f));
  // The delay applies once, not per loop. At 2 s the tween has played 1.5 s, so it is halfway
  // through its second loop at scale 1; a repeated delay would leave it at 0.
  Tween grow = Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).SetDelay(0.5f);
  Advance(0.5);
  ExpectVecNear(t.LocalScale(), Vec3(0.0f));
  Advance(0.5);
  ExpectVecNear(t.LocalScale(), Vec3(1.0f));
  Advance(1.0);  // one loop later: 0 again, halfway
  ExpectVecNear(t.LocalScale(), Vec3(1.0f));
  EXPECT_EQ(grow.CompletedLoops(), 1);
}

TEST_F(TweenTest, ANestedEndlessTweenPlaysOnceInsideItsSequence) {
  engine::Transform& t = NewTransform();
  int after = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(t, Vec3(1.0f), 1.0f).SetLoops(-1)).AppendCallback([&] { ++after; });
  // Inside a sequence the endless tween counts as a single loop. Otherwise the callback after it
  // would never be reached.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Advance(1.0);
  EXPECT_EQ(after, 1);
}

struct CompleteCase {
  const char* name;
  bool withCallbacks;
  bool autoKill;
};

// TweenTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class CompleteTest : public TweenTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(CompleteTest, CompletingJumpsToTheEndAndRunsCallbacksOnlyWhenAsked) {
  const CompleteCase& c = GetParam();
  engine::Transform& t = NewTransform();
  int callbacks = 0;
  int completes = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(t, Vec3(3.0f, 0.0f, 0.0f), 1.0f))
      .AppendCallback([&] { ++callbacks; })
      .Append(Tweens::LocalMove(t, Vec3(5.0f, 0.0f, 0.0f), 1.0f))
      .SetAutoKill(c.autoKill)
      .OnComplete([&] { ++completes; });
  // Stops within the first move, before the callback's time at 1 s, so any count seen below comes
  // from Complete.
  Advance(0.25);
  s.Complete(c.withCallbacks);
  ExpectVecNear(t.LocalPosition(), Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(callbacks, c.withCallbacks ? 1 : 0);
  EXPECT_EQ(completes, c.withCallbacks ? 1 : 0);
  EXPECT_EQ(s.IsActive(), !c.autoKill);
  // Without auto-kill the finished sequence stays active but no longer plays, until Kill releases
  // it.
  if (!c.autoKill) {
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
  }
  // Two seconds is the sequence's full length, enough for leftover playback to move the transform
  // or run the callback again.
  Advance(2.0);  // nothing plays on
  ExpectVecNear(t.LocalPosition(), Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(callbacks, c.withCallbacks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompleteTest,
                         ::testing::Values(CompleteCase{"withoutCallbacksAutoKilled", false, true},
                                           CompleteCase{"withCallbacksAutoKilled", true, true},
                                           CompleteCase{"withoutCallbacksKeptThenKilled", false, false},
                                           CompleteCase{"withCallbacksKeptThenKilled", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompletingAnEndlessSequenceEndsItsCurrentLoop) {
  engine::Transform& t = NewTransform();
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(t, Vec3(2.0f), 1.0f)).Append(Tweens::LocalMove(t, Vec3(0.0f), 1.0f)).SetLoops(-1);
  // Half a second into the second loop the ease has reached 3/4 of the way to 2, so x is about
  // 1.5.
  Advance(2.5);  // into the second loop, on the way out
  EXPECT_GT(t.LocalPosition().x, 0.5f);
  s.Complete(false);
  ExpectVecNear(t.LocalPosition(), Vec3(0.0f));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ACallbackAtTheStartRunsOnTheFirstUpdateAndASequenceOfOnlyCallbacksEndsAtOnce) {
  std::vector<int> order;
  Sequence s = Tweens::NewSequence();
  // Both callbacks sit at time 0, so they must run in the order they were added.
  s.AppendInterval(0.0f).AppendCallback([&] { order.push_back(1); }).InsertCallback(0.0f, [&] { order.push_back(2); });
  EXPECT_TRUE(s.IsPlaying());
  Advance(0.25);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependIntervalDelaysEverythingAlreadyThere) {
  engine::Transform& t = NewTransform();
  Sequence s = Tweens::NewSequence();
  // The prepended second shifts the move from 0-1 s to 1-2 s; at 1.5 s it is therefore halfway.
  s.Append(Tweens::LocalMove(t, Vec3(1.0f), 1.0f).SetEase(Ease::Linear)).PrependInterval(1.0f);
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Advance(1.0);
  ExpectVecNear(t.LocalPosition(), Vec3(0.0f));
  Advance(0.5);
  ExpectVecNear(t.LocalPosition(), Vec3(0.5f));
}

TEST_F(TweenTest, AStartedSequenceRefusesNewItems) {
  engine::Transform& t = NewTransform();
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(1.0f);
  Advance(0.25);
  Tween late = Tweens::LocalMove(t, Vec3(1.0f), 1.0f);
  // Had the tween been accepted, the duration would be 2 s. The refusal is logged and leaves the
  // tween outside the sequence.
  s.Append(late);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_FALSE(late.IsNested());
  EXPECT_TRUE(world.Logs().Contains("cannot take more"));
}

}  // namespace
}  // namespace tween_tests
