/*
 * Checks when clip events fire and who receives them. The tests set a controller, register
 * handlers and then move time on, by hand in steps of 0.125 s except in the last test, which runs
 * whole world frames. Event times are measured in clip time, which the speed parameter scales,
 * stops or reverses, so the expected lists follow from seconds multiplied by speed. The later
 * tests cover several receivers for one event, a destroyed receiver and a handler that throws.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace animation_tests {
namespace {

// One clip of 1 s with two events; its speed is multiplied by "hitAnimSpeed".
std::string ClipController(bool loop) {
  // The raw string is cut in two so that the loop flag can be spliced in as a bare JSON true or
  // false.
  return std::string(R"({
    "parameters": [ { "name": "hitAnimSpeed", "type": "float", "default": 1 } ],
    "states": [ { "name": "Clip", "duration": 1.0, "loop": )") +
         (loop ? "true" : "false") + R"(, "speedParameter": "hitAnimSpeed",
      "events": [ { "time": 0.25, "function": "A" }, { "time": 0.75, "function": "B" } ] } ]
  })";
}

// How long to play the clip, at what speed, and the event names expected in firing order.
struct PassCase {
  const char* name;
  bool loop;
  float speed;
  double seconds;
  std::vector<std::string> expected;
};

class EventPassTest : public AnimatorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EventPassTest, ClipEventsFireAtTheirTimesOncePerPass) {
  const PassCase& c = GetParam();
  animator.SetController(ControllerFromText(ClipController(c.loop)));
  animator.SetFloat("hitAnimSpeed", c.speed);  // before the clip's first frame: -1 starts it from its end
  Record({"A", "B"});
  const float step = 0.125f;
  Advance(c.seconds, step);
  EXPECT_EQ(FiredNames(), c.expected);
  // Each fired in the frame that passed its time: at most one step of clip time beyond it.
  const float reach = step * std::abs(c.speed);
  // With a step of 0.125 at speed 1, A must be seen at a clip time from 0.25 up to but not
  // including 0.375; backwards the window is mirrored below the event. A frozen clip has recorded
  // nothing, so the loop has no work there.
  for (const Fired& f : fired) {
    const float at = f.function == "A" ? 0.25f : 0.75f;
    if (c.speed > 0) {
      EXPECT_GE(f.stateTime, at) << f.function;
      EXPECT_LT(f.stateTime, at + reach) << f.function;
    } else {
      EXPECT_LE(f.stateTime, at) << f.function;
      EXPECT_GT(f.stateTime, at - reach) << f.function;
    }
  }
  if (c.speed == 0.0f) EXPECT_EQ(animator.StateTime(), 0.0f);
}

// Three seconds at half speed are 1.5 s of clip time: A at 0.25, B at 0.75, then A again at 1.25,
// and the next B would need 1.75. Backwards, two seconds from the end cross 0.75 before 0.25 in
// both passes, hence B before A.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventPassTest,
    ::testing::Values(PassCase{"onceThroughWithoutLoop", false, 1.0f, 3.0, {"A", "B"}},
                      PassCase{"everyLoop", true, 1.0f, 3.0, {"A", "B", "A", "B", "A", "B"}},
                      PassCase{"atHalfSpeed", true, 0.5f, 3.0, {"A", "B", "A"}},
                      PassCase{"neverWhileFrozen", true, 0.0f, 3.0, {}},
                      PassCase{"backwardsFromTheEnd", true, -1.0f, 2.0, {"B", "A", "B", "A"}},
                      PassCase{"backwardsOnceWithoutLoop", false, -1.0f, 3.0, {"B", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clip goes 0 to 0.5, waits, returns to 0 and then covers 1.0 s of clip time in 2 s at half
// speed. A is crossed three times and B once, on the final stretch.
TEST_F(AnimatorTest, ChangingSpeedMidClipFiresEachEventOncePerCrossing) {
  animator.SetController(ControllerFromText(ClipController(true)));
  Record({"A", "B"});
  Advance(0.5);  // passes A
  animator.SetFloat("hitAnimSpeed", 0.0f);
  Advance(1.0);  // hit-stop: nothing moves, nothing fires
  EXPECT_EQ(animator.StateTime(), 0.5f);
  animator.SetFloat("hitAnimSpeed", -1.0f);
  Advance(0.5);  // back through A to the start
  animator.SetFloat("hitAnimSpeed", 0.5f);
  Advance(2.0);  // forward again through A and B
  EXPECT_EQ(FiredNames(), (std::vector<std::string>{"A", "A", "A", "B"}));
}

TEST_F(AnimatorTest, AnEventAtTheStartFiresWhenTheStateIsEnteredAndOneAtTheEndWhenItFinishes) {
  animator.SetController(ControllerFromText(R"({
    "states": [ { "name": "Once", "duration": 0.5,
      "events": [ { "time": 0.0, "function": "First" }, { "time": 0.5, "function": "Last" } ] } ] })"));
  Record({"First", "Last"});
  Advance(0.125);
  EXPECT_EQ(FiredNames(), (std::vector<std::string>{"First"}));
  // Runs far past the 0.5 s end. The state does not loop, so Last must come once and First must
  // not come again.
  Advance(2.0);
  EXPECT_EQ(FiredNames(), (std::vector<std::string>{"First", "Last"}));
}

// A component that receives clip events through bound methods, as abilities do.
class AttackReceiver : public engine::Component {
 public:
  // The names must match the function names in the clip, since events are matched to handlers by
  // name.
  void Bind(engine::Animator& a) {
    a.AddEventHandler<&AttackReceiver::StartAttack>("StartAttack", this);
    a.AddEventHandler<&AttackReceiver::EndAttack>("EndAttack", this);
  }
  void StartAttack() { ++starts; }
  void EndAttack() { ++ends; }
  int starts = 0;
  int ends = 0;
};

TEST_F(AnimatorTest, EventsCallTheOperationsOfTheComponentsThatRegisteredThem) {
  animator.SetController(system.Controllers().Load("Sample"));
  auto& first = object.AddComponent<AttackReceiver>();
  auto& second = object.AddComponent<AttackReceiver>();
  // Both receivers register under the same names on one animator; the second must not replace the
  // first.
  first.Bind(animator);
  second.Bind(animator);
  animator.SetBool("Attack", true);
  Advance(1.0);
  EXPECT_EQ(first.starts, 1);
  EXPECT_EQ(first.ends, 1);
  EXPECT_EQ(second.starts, 1);
  // Events nobody registered are reported once each, not every time.
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Warning, "'StartCombo' has no receiver"), 1u);
}

TEST_F(AnimatorTest, HandlersOfADestroyedComponentAreSkipped) {
  animator.SetController(system.Controllers().Load("Sample"));
  engine::GameObject& other = world.Spawn("Gone");
  auto& receiver = other.AddComponent<AttackReceiver>();
  receiver.Bind(animator);
  // Destroys the receiver while its handlers are still registered on the animator of another
  // object. The receiver reference dangles from here on and must not be read.
  world.GetEngine().DestroyImmediate(&other);
  animator.SetBool("Attack", true);
  Advance(1.0);  // would crash or count on a dead receiver
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  animator.SetController(ControllerFromText(ClipController(false)));
  // Registered ahead of the recorder's handler for the same event. A must still be recorded, and B
  // shows that later events go on firing too.
  animator.AddEventHandler("A", engine::Animator::EventHandler::FromLambda(nullptr, "throws", [] {
                             throw std::runtime_error("handler failed");
                           }));
  Record({"A", "B"});
  Advance(1.0);
  EXPECT_EQ(FiredNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(world.Logs().Contains("handler failed"));
}

TEST_F(AnimatorTest, AnimatorsRunInTheAnimatePhaseOfEveryFrame) {
  animator.SetController(ControllerFromText(ClipController(true)));
  Record({"A"});
  world.Step(13);  // 0.26 s of 0.02 s frames
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0].stateTime, 0.26f, 1e-4f);
  animator.SetEnabled(false);
  // Fifty frames are 1 s, just enough for a running clip to go from 0.26 past the next A at 1.25.
  // A shorter wait would pass even if disabling did nothing.
  world.Step(50);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace animation_tests
