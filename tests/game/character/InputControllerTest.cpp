/*
 * Tests the path from devices to a fighter's commands: keyboard, mouse, gamepad and on-screen
 * controls feed a controller, which passes them to the fighter's input ability, whose events the
 * fixture records. Device events are queued by a script that runs at the start of a frame, before
 * the input system takes them in, so a test decides exactly which frame sees which event. Nothing
 * is passed on until the controller is given the fighter's input, which most tests do through one
 * shared helper. One case also runs the other way, with the fighter's input recolouring the attack
 * button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PlayerController.h"
#include "game/character/ability/BaseInput.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::PlayerController;
using Kelvash::Character::Ability::BaseInput;

namespace {

// The overlay with its joystick and two buttons, a fighter with only its input,
// and a script of device events played at the start of each frame.
class ControllerTest : public ::testing::Test {
 public:
  ControllerTest() {
    // The input state is static and shared by the whole process, so it is cleared here and again
    // in the destructor to keep keys held in one test from leaking into the next.
    Input::Reset();
    // The script is swapped out before it is called, so it plays in one frame and the next frame
    // starts without it.
    world.GetEngine().AddHook(FramePhase::Input, [this] {
      // Device events are queued first so that this frame's BeginFrame applies them.
      if (script) std::exchange(script, nullptr)();
      Input::BeginFrame();
    });
    GameObject& overlay = world.Spawn("Controls");
    joystick = &GameObject::Create("Joystick", &overlay).AddComponent<OnScreenJoystick>();
    GameObject& attackObject = GameObject::Create("AttackButton", &overlay);
    attackObject.AddComponent<Image>();
    attack = &attackObject.AddComponent<OnScreenButton>();
    // The glow sits inside the icon, not directly under the button, so the recolouring test also
    // covers images nested more than one level deep.
    GameObject& icon = GameObject::Create("Icon", &attackObject);
    iconImage = &icon.AddComponent<Image>();
    glowImage = &GameObject::Create("Glow", &icon).AddComponent<Image>();
    dash = &GameObject::Create("DashButton", &overlay).AddComponent<OnScreenButton>();
    controller = &overlay.AddComponent<PlayerController>();
    controller->SetAttackButton(attack);
    controller->SetDashButton(dash);
    controller->SetJoystick(joystick);
    controller->SetAttackBtnDefaultColor({1.0f, 1.0f, 1.0f, 1.0f});
    controller->SetAttackBtnSpecialColor({1.0f, 0.5f, 0.0f, 1.0f});

    GameObject& fighter = world.Spawn("Player");
    // The fighter is kept inactive until both components are there, so they wake up together.
    fighter.SetActive(false);
    fighter.AddComponent<CharacterUnit>();
    input = &fighter.AddComponent<BaseInput>();
    fighter.SetActive(true);
    // Directions are kept apart from the other commands because one arrives every frame and would
    // swamp the list of presses.
    input->OnMoveDirection.Add(Delegate<void(Vec3)>::FromLambda(this, "dir", [this](Vec3 d) { directions.push_back(d); }));
    input->OnDash.Add(Delegate<void()>::FromLambda(this, "dash", [this] { heard.push_back("dash"); }));
    input->OnAttackPress.Add(Delegate<void()>::FromLambda(this, "press", [this] { heard.push_back("press"); }));
    input->OnAttackRelease.Add(Delegate<void()>::FromLambda(this, "release", [this] { heard.push_back("release"); }));
  }
  ~ControllerTest() override { Input::Reset(); }

  // Hands the fighter's input to the controller and gives it two frames to initialize. The lists
  // are cleared at the end, since direction events from those frames would otherwise be counted by
  // the tests.
  void Wire() {
    world.Step();
    controller->SetBaseInput(input);
    world.Step(2);
    ASSERT_TRUE(controller->IsInitialized());
    heard.clear();
    directions.clear();
  }
  // Plays the given events in the next frame and steps that one frame. A null function gives a
  // frame without new events, in which held keys stay held.
  void Frame(std::function<void()> events) {
    script = std::move(events);
    world.Step();
  }

  // The lists and the script are declared before the world, so they are destroyed after it and
  // outlive the hook and the delegates that use them.
  std::vector<std::string> heard;
  std::vector<Vec3> directions;
  std::function<void()> script;
  testing_support::TestWorld world;
  OnScreenJoystick* joystick = nullptr;
  OnScreenButton* attack = nullptr;
  OnScreenButton* dash = nullptr;
  Image* iconImage = nullptr;
  Image* glowImage = nullptr;
  PlayerController* controller = nullptr;
  BaseInput* input = nullptr;
};

// The events receive the fixture because the on-screen cases call its buttons directly, while the
// others inject into the static input.
struct DeviceCase {
  const char* name;
  std::function<void(ControllerTest&)> events;
  std::vector<std::string> expected;
};

}  // namespace

// The three steps let the controller start up, so the missing input is the one reason the key
// press has no effect.
TEST_F(ControllerTest, NothingIsFedUntilTheMatchHandsOverTheFightersInput) {
  world.Step(3);
  Frame([] { Input::InjectKey(KeyCode::E, true); });
  EXPECT_FALSE(controller->IsInitialized());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(directions.empty());
}

// A press and release queued in the same frame must both come through, with the press first;
// looking just at the state at the end of the frame would miss the tap altogether.
TEST_F(ControllerTest, EveryDeviceFeedsTheCommandsAndAPressAndReleaseInOneFrameGiveBothInOrder) {
  const DeviceCase cases[] = {
      {"E pressed and let go", [](ControllerTest&) {
         Input::InjectKey(KeyCode::E, true);
         Input::InjectKey(KeyCode::E, false);
       }, {"press", "release"}},
      {"attack button tapped", [](ControllerTest& t) {
         t.attack->OnPointerDown({});
         t.attack->OnPointerUp({});
       }, {"press", "release"}},
      {"left mouse clicked off the controls", [](ControllerTest&) {
         Input::InjectMouseButton(MouseButton::Left, true, {900.0f, 300.0f});
         Input::InjectMouseButton(MouseButton::Left, false, {900.0f, 300.0f});
       }, {"press", "release"}},
      {"gamepad south button tapped", [](ControllerTest&) {
         Input::InjectGamepadButton(GamepadButton::South, true);
         Input::InjectGamepadButton(GamepadButton::South, false);
       }, {"press", "release"}},
      {"Space", [](ControllerTest&) { Input::InjectKey(KeyCode::Space, true); }, {"dash"}},
      {"dash button tapped", [](ControllerTest& t) { t.dash->OnPointerDown({}); }, {"dash"}},
      {"gamepad east button", [](ControllerTest&) { Input::InjectGamepadButton(GamepadButton::East, true); }, {"dash"}},
  };
  Wire();
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the releasing frame of the previous case may have recorded, so each case is
    // compared with its own commands alone.
    heard.clear();
    Frame([&] { c.events(*this); });
    EXPECT_EQ(heard, c.expected);
    // Let go of everything so that the next case starts from rest.
    Frame([this] {
      Input::InjectKey(KeyCode::Space, false);
      Input::InjectGamepadButton(GamepadButton::East, false);
      dash->OnPointerUp({});
    });
  }
}

// A click on the button reaches the controller twice, as a mouse button and as a pointer event on
// the button. Each half is played in its own frame, and the pair must give one press and one
// release.
TEST_F(ControllerTest, AMouseClickOnAnOnScreenButtonCountsOnceNotTwice) {
  Wire();
  Frame([this] {
    Input::InjectMouseButton(MouseButton::Left, true, {100.0f, 100.0f});
    attack->OnPointerDown({});
  });
  Frame([this] {
    Input::InjectMouseButton(MouseButton::Left, false, {100.0f, 100.0f});
    attack->OnPointerUp({});
  });
  EXPECT_EQ(heard, (std::vector<std::string>{"press", "release"}));
}

// W gives a forward direction of (0, 0, 1). The second frame adds no event, yet the held key is
// sent again, and the frame of the release already sends zero.
TEST_F(ControllerTest, TheStickIsSentEveryFrameAndItsReleaseSendsZeroInTheSameFrame) {
  Wire();
  Frame([] { Input::InjectKey(KeyCode::W, true); });
  Frame(nullptr);
  Frame([] { Input::InjectKey(KeyCode::W, false); });
  // The helper cleared the list, so three entries mean exactly one direction for each of the three
  // frames.
  ASSERT_EQ(directions.size(), 3u);
  EXPECT_EQ(directions[0], Vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(directions[1], Vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(directions[2], Vec3(0.0f));
}

TEST_F(ControllerTest, TheSpecialLookRecoloursTheInnerImagesOfTheAttackButtonEvenWhileInputIsHeldOff) {
  Wire();
  Image* own = attack->GetComponent<Image>();
  // The button's own image gets a colour that is neither the default nor the special one, so an
  // unwanted recolouring in either direction would show.
  own->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  GameObject& stun = world.Spawn("Stun");
  // With a deactivator in place the input is held off, which must not stop the change of look, as
  // that is display and not a command.
  input->AddDeactivator(&stun);
  input->ChangeAttackBtnToSpecial(true);
  EXPECT_EQ(iconImage->Color(), Vec4(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(glowImage->Color(), Vec4(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(own->Color(), Vec4(0.2f, 0.2f, 0.2f, 1.0f)) << "the button's own image keeps its colour";
  input->ChangeAttackBtnToSpecial(false);
  EXPECT_EQ(iconImage->Color(), Vec4(1.0f));
  EXPECT_EQ(glowImage->Color(), Vec4(1.0f));
}

// The press and the release both happen during the hold, and the extra frame after it ends shows
// that they were dropped and not stored for later.
TEST_F(ControllerTest, PressesMadeWhileTheFightersInputIsHeldOffAreLost) {
  Wire();
  GameObject& stun = world.Spawn("Stun");
  input->AddDeactivator(&stun);
  Frame([] { Input::InjectKey(KeyCode::E, true); });
  Frame([] { Input::InjectKey(KeyCode::E, false); });
  input->RemoveDeactivator(&stun);
  Frame(nullptr);
  EXPECT_TRUE(heard.empty());
}
