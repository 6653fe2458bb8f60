/*
 * Drives the animator's state machine through its parameters and checks the state, the clip time
 * and the pose that result. The fighter tests share one controller and follow one pattern: set a
 * parameter, advance, look at the state, since a parameter takes effect when the system is next
 * advanced. The other tests bring controllers of their own for cross-fades and for swapping one
 * controller for another. The last two cover writes to unknown or wrongly typed parameters and
 * access by hashed name.
 */
#include "tests/engine/animation/AnimationTestSupport.h"

namespace animation_tests {
namespace {

const char* kFighter = R"({
  "parameters": [
    { "name": "Attack", "type": "bool" },
    { "name": "moving", "type": "bool" },
    { "name": "Win", "type": "trigger" },
    { "name": "hit", "type": "bool" }
  ],
  "channels": ["arm"],
  "states": [
    { "name": "Idle", "duration": 1.0, "loop": true, "pose": { "arm": [[0, 0]] } },
    { "name": "Run", "duration": 0.5, "loop": true },
    { "name": "Punch", "duration": 1.0, "onEnter": [ { "parameter": "Attack", "value": false } ],
      "pose": { "arm": [[0, 0], [0.5, 90], [1, 0]] } },
    { "name": "Victory", "duration": 0.5 },
    { "name": "Hit", "duration": 0.5 }
  ],
  "transitions": [
    { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "moving", "mode": "if" } ] },
    { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "moving", "mode": "ifNot" } ] },
    { "from": "Idle", "to": "Punch", "conditions": [ { "parameter": "Attack", "mode": "if" } ] },
    { "from": "Punch", "to": "Idle", "exitTime": 1.0 },
    { "from": "Idle", "to": "Victory", "conditions": [ { "parameter": "Win", "mode": "if" } ] },
    { "from": "Victory", "to": "Idle", "exitTime": 1.0 },
    { "from": "any", "to": "Hit", "conditions": [ { "parameter": "hit", "mode": "if" } ] },
    { "from": "Hit", "to": "Idle", "conditions": [ { "parameter": "hit", "mode": "ifNot" } ] }
  ]
})";

class FighterAnimatorTest : public AnimatorTest {
 protected:
  // The base fixture has built the animator by the time this body runs, so a test starts with the
  // controller set and no time played.
  FighterAnimatorTest() { animator.SetController(ControllerFromText(kFighter)); }
};

TEST_F(FighterAnimatorTest, ABoolStartsATransitionAndHoldsTheStateWhileItStaysSet) {
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetBool("moving", true);
  Advance(0.125);
  EXPECT_TRUE(animator.IsInState("Run"));
  // Two seconds are four passes of the 0.5 s Run clip, so reaching the end of a looping clip must
  // not leave the state.
  Advance(2.0);
  EXPECT_TRUE(animator.IsInState("Run"));
  animator.SetBool("moving", false);
  Advance(0.125);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(FighterAnimatorTest, AWriteOnEnteringAStateResetsItsBool) {
  animator.SetBool("Attack", true);
  Advance(0.125);
  EXPECT_TRUE(animator.IsInState("Punch"));
  EXPECT_FALSE(animator.GetBool("Attack"));
  // The entering frame already played 0.125 s, so this brings the punch to 1.125 s, past its exit
  // at 1.0. Were Attack still set, Idle would go straight back to Punch.
  Advance(1.0);  // the punch plays out and returns to idle, and does not start again
  EXPECT_TRUE(animator.IsInState("Idle"));
  Advance(1.0);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(FighterAnimatorTest, ATriggerIsConsumedByTheTransitionItStarts) {
  animator.SetTrigger("Win");
  // A trigger that has been set and not yet used reads as true through GetBool.
  EXPECT_TRUE(animator.GetBool("Win"));
  Advance(0.125);
  EXPECT_TRUE(animator.IsInState("Victory"));
  EXPECT_FALSE(animator.GetBool("Win"));
  Advance(0.5);  // back in idle, and the used trigger does not send it round again
  EXPECT_TRUE(animator.IsInState("Idle"));
  Advance(1.0);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(FighterAnimatorTest, ATriggerNoTransitionTestsStaysSetUntilReset) {
  animator.SetBool("moving", true);
  Advance(0.125);
  animator.SetTrigger("Win");  // Run has no way to Victory
  Advance(1.0);
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_TRUE(animator.GetBool("Win"));
  // The reset has to come before moving is cleared. Otherwise the first of the two frames below
  // would return to Idle and the second would follow the waiting trigger to Victory.
  animator.ResetTrigger("Win");
  animator.SetBool("moving", false);
  Advance(0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(FighterAnimatorTest, AnAnyStateTransitionInterruptsWithoutRestartingItself) {
  animator.SetBool("Attack", true);
  Advance(0.25);
  animator.SetBool("hit", true);
  Advance(0.125);
  EXPECT_TRUE(animator.IsInState("Hit"));
  // The condition of the any-state transition still holds in these frames, and its target is the
  // state already playing. The clip time is 0.125 from the entering frame plus 0.25 here;
  // re-entering would have set it back.
  Advance(0.25);
  EXPECT_TRUE(animator.IsInState("Hit"));
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.375f);  // kept playing, not re-entered each frame
  animator.SetBool("hit", false);
  Advance(0.125);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// The arm rises from 0 to 90 over the first 0.5 of the curve, in a straight line: 0.125 gives
// 22.5, 0.25 gives 45 and 0.5 gives the peak. The clip lasts 1 s, so seconds and normalized time
// have the same value here.
TEST_F(FighterAnimatorTest, ThePoseFollowsTheStatesCurve) {
  animator.SetBool("Attack", true);
  Advance(0.125);  // entered, and played for the rest of the frame
  EXPECT_FLOAT_EQ(animator.Pose().Channel("arm"), 22.5f);
  Advance(0.125);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(animator.Pose().Channel("arm"), 45.0f);
  Advance(0.25);
  EXPECT_FLOAT_EQ(animator.Pose().Channel("arm"), 90.0f);
  EXPECT_FLOAT_EQ(animator.Pose().Channel("leg"), 0.0f);  // not a channel of this controller
}

// The target counts as the current state from the start of the fade, and the old one is reported
// as the previous state. After 0.25 s of a 0.5 s fade the blend is 0.5, so the arm is halfway
// between 0 and 100. The condition gives no mode and acts as a plain test for true.
TEST_F(AnimatorTest, ACrossFadeBlendsThePoseOfBothStates) {
  animator.SetController(ControllerFromText(R"({
    "parameters": [ { "name": "go", "type": "bool" } ],
    "channels": ["arm"],
    "states": [ { "name": "A", "duration": 1, "loop": true, "pose": { "arm": [[0, 0]] } },
                { "name": "B", "duration": 1, "loop": true, "pose": { "arm": [[0, 100]] } } ],
    "transitions": [ { "from": "A", "to": "B", "duration": 0.5, "conditions": [ { "parameter": "go" } ] } ] })"));
  animator.SetBool("go", true);
  Advance(0.25);
  EXPECT_TRUE(animator.IsInState("B"));
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.PreviousStateName(), "A");
  EXPECT_FLOAT_EQ(animator.TransitionBlend(), 0.5f);
  EXPECT_FLOAT_EQ(animator.Pose().Channel("arm"), 50.0f);
  Advance(0.25);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.Pose().Channel("arm"), 100.0f);
}

TEST_F(AnimatorTest, SwappingTheControllerKeepsValuesOfParametersWithTheSameNameAndType) {
  animator.SetController(ControllerFromText(R"({
    "parameters": [ { "name": "speed", "type": "float" }, { "name": "Attack", "type": "bool" },
                    { "name": "hitAnimSpeed", "type": "float", "default": 1 }, { "name": "combo", "type": "int" } ],
    "states": [ { "name": "Old", "duration": 1, "loop": true } ] })", "glove01.json"));
  animator.SetFloat("speed", 0.7f);
  animator.SetBool("Attack", true);
  animator.SetFloat("hitAnimSpeed", 0.0f);
  animator.SetInteger("combo", 2);
  Advance(0.5);
  // Attack and speed change places in the list, so values carried over by position would end up in
  // the wrong parameter.
  animator.SetController(ControllerFromText(R"({
    "parameters": [ { "name": "Attack", "type": "bool" }, { "name": "speed", "type": "float" },
                    { "name": "hitAnimSpeed", "type": "float", "default": 1 }, { "name": "combo", "type": "float", "default": 5 },
                    { "name": "extra", "type": "bool", "default": true } ],
    "defaultState": "Ready",
    "states": [ { "name": "First", "duration": 1 }, { "name": "Ready", "duration": 1, "loop": true } ] })",
                                            "glove02.json"));
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.7f);
  EXPECT_TRUE(animator.GetBool("Attack"));
  // Zero is the value set before the swap; the default of 1 in the new controller must not
  // overwrite it.
  EXPECT_FLOAT_EQ(animator.GetFloat("hitAnimSpeed"), 0.0f);
  EXPECT_FLOAT_EQ(animator.GetFloat("combo"), 5.0f);  // was an int: a different parameter now
  EXPECT_TRUE(animator.GetBool("extra"));
  // The new controller starts in its defaultState, although First is listed before it, and from
  // time zero, although the old state had played for 0.5 s.
  EXPECT_TRUE(animator.IsInState("Ready"));
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
}

TEST_F(AnimatorTest, AnUnknownParameterIsReportedOnceAndIgnored) {
  animator.SetController(ControllerFromText(kFighter));
  for (int i = 0; i < 5; ++i) animator.SetFloat("hitAnimSpeed", 0.0f);
  // A write of the wrong type is dropped, not converted: Attack must still read false below.
  animator.SetFloat("Attack", 1.0f);  // a bool, not a float
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Warning, "'hitAnimSpeed' does not exist"), 1u);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Warning, "'Attack' is a bool"), 1u);
  EXPECT_FALSE(animator.GetBool("Attack"));
  EXPECT_FALSE(animator.HasParameter("hitAnimSpeed"));
}

TEST_F(AnimatorTest, PreHashedIdsReachTheSameParameters) {
  animator.SetController(ControllerFromText(kFighter));
  // Being constexpr, the hash has to be computable at compile time. Writing by id and reading by
  // name shows that both reach one value.
  constexpr uint32_t kAttack = engine::Animator::StringToHash("Attack");
  animator.SetBool(kAttack, true);
  EXPECT_TRUE(animator.GetBool("Attack"));
  EXPECT_TRUE(animator.GetBool(kAttack));
}

}  // namespace
}  // namespace animation_tests
