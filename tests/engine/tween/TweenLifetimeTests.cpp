/*
 * These tests pin down when a tween stops being active: killed by id, by target, through its
 * handle or from its own callback, or dropped with its object. Each one builds tweens through
 * Tweens, lets time pass, then checks the handles and what was written to the transforms. Advance
 * drives the manager alone, while the destroyed-object test needs world.Step, because destruction
 * takes effect at the end of an engine frame.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_tests {
namespace {

using engine::Sequence;
using engine::Tween;
using engine::Vec3;
namespace Tweens = engine::Tweens;

TEST_F(TweenTest, KillingByIdStopsOnlyTheTweensWithThatId) {
  engine::Transform& a = NewTransform();
  engine::Transform& b = NewTransform();
  engine::Transform& c = NewTransform();
  const std::string id = "Level3 Mover (MovePoints)";
  int killedCallbacks = 0;
  Sequence sa = Tweens::NewSequence().Append(Tweens::LocalMove(a, Vec3(1.0f), 1.0f)).SetId(id).OnKill([&] {
    ++killedCallbacks;
  });
  Tween tb = Tweens::LocalMove(b, Vec3(1.0f), 1.0f).SetId(id);
  Tween tc = Tweens::LocalMove(c, Vec3(1.0f), 1.0f).SetId("MainScene Panel (ResultFinalWindow)");
  Advance(0.25);
  const Vec3 aAt = a.LocalPosition();
  // The sequence counts once, without its nested move, so sa and tb make 2.
  EXPECT_EQ(Tweens::Kill(id), 2);
  EXPECT_EQ(killedCallbacks, 1);
  EXPECT_FALSE(sa.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_TRUE(tc.IsActive());
  Advance(0.5);
  EXPECT_EQ(a.LocalPosition(), aAt);
  EXPECT_GT(c.LocalPosition().x, aAt.x);
  EXPECT_EQ(Tweens::Kill(id), 0);
}

TEST_F(TweenTest, PlayingTweensListsTheRunningOnesWithTheirIds) {
  engine::Transform& t = NewTransform();
  Tweens::NewSequence().AppendInterval(5.0f).SetId("Level1 Tile (BasePlatform)");
  Tweens::NewSequence().AppendInterval(5.0f).SetId("MainScene Window (ResultFinalWindow)");
  Tween paused = Tweens::LocalMove(t, Vec3(1.0f), 1.0f).SetId("Level1 Other (Thing)");
  paused.Pause();
  Tweens::NewSequence().AppendInterval(0.25f).SetId("Level1 Done (Thing)");
  Advance(0.5);
  std::vector<Tween> playing;
  Tweens::PlayingTweens(playing);
  std::vector<std::string> ids;
  for (const Tween& tween : playing) ids.push_back(tween.Id());
  // Comparing whole vectors also fixes the order, which is the order of creation. The 0.25 s
  // sequence ended in the first of the two steps and the paused tween isn't running, so neither is
  // listed.
  EXPECT_EQ(ids, (std::vector<std::string>{"Level1 Tile (BasePlatform)", "MainScene Window (ResultFinalWindow)"}));
  // The game's unload clean-up: kill what names the unloaded scene.
  for (Tween& tween : playing)
    if (tween.Id().find("Level1") != std::string::npos) tween.Kill();
  // No update runs between the kills and this count, so a killed tween has to leave the count at
  // once.
  EXPECT_EQ(tweens.Manager().ActiveCount(), 2u);  // the other window and the paused tween
}

TEST_F(TweenTest, KillingByTargetStopsTheTweensOnThatTransform) {
  engine::Transform& a = NewTransform();
  engine::Transform& b = NewTransform();
  Tween ta1 = Tweens::LocalMove(a, Vec3(1.0f), 1.0f);
  Tween ta2 = Tweens::Scale(a, 2.0f, 1.0f);
  Tween tb = Tweens::LocalMove(b, Vec3(1.0f), 1.0f);
  EXPECT_EQ(Tweens::Kill(&a), 2);
  EXPECT_FALSE(ta1.IsActive());
  EXPECT_FALSE(ta2.IsActive());
  EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenTest, KillWithCompleteRunsTheEndFirst) {
  engine::Transform& t = NewTransform();
  int completes = 0;
  Tween move = Tweens::LocalMove(t, Vec3(2.0f), 1.0f).OnComplete([&] { ++completes; });
  // No time has passed, so the end position and the single completion can only come from this
  // call.
  move.Kill(true);
  EXPECT_EQ(t.LocalPosition(), Vec3(2.0f));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedIsDroppedWithoutTouchingIt) {
  engine::GameObject& doomed = world.Spawn("Doomed");
  int updates = 0;
  Tween move = Tweens::LocalMove(doomed.GetTransform(), Vec3(1.0f), 1.0f).OnUpdate([&] { ++updates; });
  Sequence seq = Tweens::NewSequence().Append(Tweens::Scale(doomed.GetTransform(), 3.0f, 1.0f)).AppendInterval(1.0f);
  world.Step(5);
  const int before = updates;
  EXPECT_GT(before, 0);
  engine::Destroy(&doomed);
  world.Step(10);  // destroyed at the end of the first of these frames
  EXPECT_FALSE(move.IsActive());
  // The object lives until the end of the frame in which Destroy takes effect, so one more update
  // is allowed but not required.
  EXPECT_LE(updates, before + 1);
  EXPECT_TRUE(seq.IsPlaying());  // the sequence itself has no target; its scale no longer writes
}

TEST_F(TweenTest, AStaleHandleStaysDeadWhenItsRecordIsReused) {
  engine::Transform& t = NewTransform();
  Tween first = Tweens::LocalMove(t, Vec3(1.0f), 1.0f);
  first.Kill();
  Advance(0.25);  // the record goes back to the pool
  std::vector<Tween> made;
  // A hundred new tweens make it very likely that the freed record is handed out again. The old
  // handle must not report the newcomer as its own, nor kill it.
  for (int i = 0; i < 100; ++i) made.push_back(Tweens::LocalMove(t, Vec3(2.0f), 1.0f));
  EXPECT_FALSE(first.IsActive());
  first.Kill();  // harmless
  for (const Tween& tween : made) EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndPlayGoesOn) {
  int after = 0;
  Tweens::NewSequence()
      .AppendCallback([] { throw std::runtime_error("callback failed"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { ++after; });
  // Two steps of 0.25 s reach the second callback at 0.5 s. The exception must not escape from the
  // manager's update, or the test would end here.
  Advance(0.5);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(world.Logs().Contains("callback failed"));
}

TEST_F(TweenTest, ACallbackMayKillItsOwnSequence) {
  engine::Transform& t = NewTransform();
  int later = 0;
  Sequence s = Tweens::NewSequence();
  // The lambda captures s by reference, so s has to outlive the updates. The kill arrives while
  // the sequence itself is being updated, and nothing appended after it may run.
  s.AppendCallback([&] { s.Kill(); }).Append(Tweens::LocalMove(t, Vec3(1.0f), 1.0f)).AppendCallback([&] { ++later; });
  Advance(2.0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(later, 0);
  EXPECT_EQ(t.LocalPosition(), Vec3(0.0f));
}

}  // namespace
}  // namespace tween_tests
