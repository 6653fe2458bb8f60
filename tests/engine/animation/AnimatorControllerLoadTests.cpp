/*
 * Feeds controller definitions to the loader, broken and sound, and checks what comes back. The
 * broken texts go through one parameterized test that expects a ContentError carrying the file,
 * the JSON path and a message. The two scene tests take the longer way: they register the
 * animation components, load a scene from text and let its Animator component fetch the controller
 * by name. There a missing controller must fail the scene load itself.
 */
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/core/Scene.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace animation_tests {
namespace {

// One broken controller text and the error it must give. The path has to equal the JSON path of
// the error, while the message need only occur somewhere in its text, so the wording around it may
// change.
struct BadCase {
  const char* name;
  const char* json;
  const char* path;
  const char* message;
};

class BadControllerTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadControllerTest, AMistakeNamesTheFileAndTheJsonPath) {
  const BadCase& c = GetParam();
  try {
    ControllerFromText(c.json, "animation/Broken.json");
    // Reached when the parser accepts the text. FAIL records the failure and leaves the test body
    // without throwing a ContentError, so the handler below does not see it.
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.File(), "animation/Broken.json");
    EXPECT_EQ(e.JsonPath(), c.path);
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The path points at the offending value where there is one: an event at 0.7 in a clip of 0.5 is
// blamed on its time field. A missing key is reported on the object that lacks it, which for
// absent states is the root. The name becomes the test's suffix, so it must be unique and free of
// spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadCase{"noStates", R"({ "parameters": [] })", "/", "'states' is required"},
        BadCase{"unknownParameterInCondition",
                R"({ "states": [ { "name": "A" }, { "name": "B" } ],
                     "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "nope" } ] } ] })",
                "/transitions/0/conditions/0/parameter", "unknown parameter 'nope'"},
        BadCase{"unknownTargetState", R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "Z", "exitTime": 1 } ] })",
                "/transitions/0/to", "unknown state 'Z'"},
        BadCase{"eventOutsideTheClip",
                R"({ "states": [ { "name": "A", "duration": 0.5, "events": [ { "time": 0.7, "function": "F" } ] } ] })",
                "/states/0/events/0/time", "within the clip"},
        BadCase{"boolComparedAsNumber",
                R"({ "parameters": [ { "name": "b", "type": "bool" } ], "states": [ { "name": "A" } ],
                     "transitions": [ { "from": "any", "to": "A", "conditions": [ { "parameter": "b", "mode": "greater", "threshold": 1 } ] } ] })",
                "/transitions/0/conditions/0", "take the modes if or ifNot"},
        BadCase{"badType", R"({ "parameters": [ { "name": "x", "type": "vector" } ], "states": [ { "name": "A" } ] })",
                "/parameters/0/type", "expected one of"},
        BadCase{"speedParameterNotAFloat",
                R"({ "parameters": [ { "name": "x", "type": "bool" } ], "states": [ { "name": "A", "speedParameter": "x" } ] })",
                "/states/0/speedParameter", "must be a float"},
        BadCase{"poseOnAnUnlistedChannel", R"({ "states": [ { "name": "A", "pose": { "arm": [[0, 1]] } } ] })",
                "/states/0/pose/arm", "unknown pose channel 'arm'"},
        BadCase{"transitionThatCanNeverHappen", R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A" } ] })",
                "/transitions/0", "needs conditions or an exit time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, AScenesAnimatorLoadsItsControllerFromTheContentFolder) {
  // The scene names the component type by a string, so the type has to be registered before the
  // scene is loaded.
  system.RegisterComponents(world.Registry());
  engine::Scene& scene = world.LoadSceneText(R"({ "name": "AnimScene", "objects": [
    { "name": "Fighter", "components": [ { "type": "Animator", "controller": "Sample", "speed": 2 } ] } ] })",
                                             "AnimScene");
  engine::Animator* loaded = scene.Find("Fighter")->GetComponent<engine::Animator>();
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Controller(), nullptr);
  EXPECT_EQ(loaded->Controller()->Name(), "animation/Sample.json");
  EXPECT_TRUE(loaded->IsInState("Idle"));
  EXPECT_FLOAT_EQ(loaded->Speed(), 2.0f);
  EXPECT_EQ(system.Controllers().Load("Sample"), loaded->Controller());  // loaded once, shared
}

TEST_F(AnimatorTest, AMissingControllerFailsTheSceneLoadNamingTheField) {
  system.RegisterComponents(world.Registry());
  try {
    world.LoadSceneText(R"({ "name": "Bad", "objects": [
      { "name": "F", "components": [ { "type": "Animator", "controller": "NoSuchController" } ] } ] })",
                        "BadAnimScene");
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    const std::string what = e.what();
    // Field and value must both appear, so that the message leads back to the entry in the scene.
    EXPECT_NE(what.find("controller"), std::string::npos) << what;
    EXPECT_NE(what.find("NoSuchController"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace animation_tests
