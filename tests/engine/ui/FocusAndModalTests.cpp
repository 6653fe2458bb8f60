// Modal panels, keyboard and gamepad focus, the back key, and play controls
// that wait for a touch.
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;

struct Counter {
  int calls = 0;
  void OnClick() { ++calls; }
};

// A window of two buttons side by side and a back button below; a confirmation
// panel over it with its own two buttons; play controls in a corner.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "components": [{ "type": "Canvas", "referenceResolution": [1280, 720] }],
      "children": [
        { "name": "Left", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100, 400], "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" }] },
        { "name": "Right", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [500, 400], "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" }] },
        { "name": "Back", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100, 100], "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" },
            { "type": "BackButton" }] },
        { "name": "Language", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [500, 100], "sizeDelta": [200, 100] },
            { "type": "Dropdown", "options": ["English", "Deutsch", "Français"] }] },
        { "name": "Confirm", "active": false, "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "ModalPanel" }],
          "children": [
            { "name": "Buy", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [900, 400], "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" }] },
            { "name": "Cancel", "components": [{ "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [900, 100], "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" },
                { "type": "BackButton" }] }
          ] },
        { "name": "Controls", "active": false, "components": [
            { "type": "RectTransform", "anchor": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 200] },
            { "type": "TouchControls" }],
          "children": [
            { "name": "Attack", "components": [{ "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" },
                                               { "type": "OnScreenButton", "key": "Space" }] }
          ] }
      ] }
  ]
})";

// Loads the scene above, counts the clicks of each button and offers helpers that send input one
// frame at a time. Canvas and screen are the same size, so the numbers in the scene are also
// pixels.
class FocusTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scene = &world.LoadSceneText(kScene, "Focus");
    // The two Confirm buttons are hooked up while their panel is still inactive, so Find has to
    // return inactive objects too.
    for (const char* name : {"Left", "Right", "Back", "Confirm/Buy", "Confirm/Cancel"})
      ButtonAt(name).OnClick().AddListener<&Counter::OnClick>(&counters[name]);
    world.Step();
  }
  // Takes a path below Canvas. The result is dereferenced unchecked, so the object must exist and
  // carry a Button. It returns a reference so that tests can compare its address with Focused().
  engine::Button& ButtonAt(const std::string& path) {
    return *scene->Find("Canvas/" + path)->GetComponent<engine::Button>();
  }
  // Null as long as no widget has the focus.
  engine::Component* Focused() { return presentation->Ui().Navigation().Focused(); }
  // Holds the key for one frame and releases it in the next, so that a second call with the same
  // key counts as a new press. Each call therefore takes two frames.
  void Key(engine::KeyCode key) {
    engine::Input::InjectKey(key, true);
    world.Step();
    engine::Input::InjectKey(key, false);
    world.Step();
  }
  // The same press and release over two frames, for a gamepad button.
  void Pad(engine::GamepadButton b) {
    engine::Input::InjectGamepadButton(b, true);
    world.Step();
    engine::Input::InjectGamepadButton(b, false);
    world.Step();
  }
  engine::Scene* scene = nullptr;
  // The listeners hold pointers to these counters. A std::map doesn't move its elements when
  // others are added, whereas a vector could leave the pointers dangling.
  std::map<std::string, Counter> counters;
};

TEST_F(FocusTest, ArrowKeysMoveTheFocusToTheNearestWidgetAheadAndReturnPressesIt) {
  Key(engine::KeyCode::DownArrow);  // no focus yet: the first in reading order
  EXPECT_EQ(Focused(), &ButtonAt("Left"));
  EXPECT_TRUE(presentation->Ui().Navigation().FocusVisible());
  Key(engine::KeyCode::RightArrow);
  EXPECT_EQ(Focused(), &ButtonAt("Right"));
  Key(engine::KeyCode::RightArrow);  // nothing further right: the focus stays
  EXPECT_EQ(Focused(), &ButtonAt("Right"));
  // Language lies straight below Right, Back is to the left of it and Left is above Back, so the
  // next moves go once round the four widgets.
  Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(Focused(), scene->Find("Canvas/Language")->GetComponent<engine::Dropdown>());
  Key(engine::KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), &ButtonAt("Back"));
  Key(engine::KeyCode::UpArrow);
  Key(engine::KeyCode::Return);
  Pad(engine::GamepadButton::South);
  // One call from Return and one from the South button. This is checked before the click below,
  // which lands on Left as well.
  EXPECT_EQ(counters["Left"].calls, 2);

  Click(Vec2(150, 450));  // a pointer hides the focus ring but keeps the focus
  world.Step();
  EXPECT_FALSE(presentation->Ui().Navigation().FocusVisible());
}

TEST_F(FocusTest, TheStickStepsTheFocusOncePerPushEvenWhenHeldOverQuietFrames) {
  engine::Input::InjectGamepadStick(Vec2(0.9f, 0.0f));  // no focus yet: the first in reading order
  for (int i = 0; i < 4; ++i) world.Step();
  EXPECT_EQ(Focused(), &ButtonAt("Left")) << "held out, the stick steps once";
  // Stepping and re-arming have separate thresholds. With a single one between 0.45 and 0.9, this
  // dip and the push after it would count as a second push and move the focus to Right.
  engine::Input::InjectGamepadStick(Vec2(0.45f, 0.0f));  // between the thresholds: still out
  for (int i = 0; i < 3; ++i) world.Step();
  engine::Input::InjectGamepadStick(Vec2(0.9f, 0.0f));
  world.Step();
  EXPECT_EQ(Focused(), &ButtonAt("Left")) << "not back in the middle, so no second step";
  // Only a return to the middle ends the push, so the next 0.9 is a new one and steps from Left to
  // Right.
  engine::Input::InjectGamepadStick(Vec2(0.0f, 0.0f));
  for (int i = 0; i < 3; ++i) world.Step();
  engine::Input::InjectGamepadStick(Vec2(0.9f, 0.0f));
  world.Step();
  EXPECT_EQ(Focused(), &ButtonAt("Right")) << "back in the middle re-arms it";
}

TEST_F(FocusTest, WidgetsSwitchedOnOverFramesWithoutInputAreFoundByTheNextPressAndKey) {
  // The idle frames before and after the panel is shown matter: a widget list refreshed only on
  // input would still be the old one when the ray and the key arrive.
  for (int i = 0; i < 3; ++i) world.Step();
  scene->Find("Canvas/Confirm")->SetActive(true);
  for (int i = 0; i < 3; ++i) world.Step();
  // Buy covers x 900 to 1100 and y 400 to 500, so this point is inside it.
  EXPECT_TRUE(presentation->Ui().Raycast(Vec2(950, 450)) == scene->Find("Canvas/Confirm/Buy"));
  Key(engine::KeyCode::Tab);
  // Either button will do, as this test only asks that the focus lands in the panel.
  EXPECT_TRUE(Focused() == &ButtonAt("Confirm/Buy") || Focused() == &ButtonAt("Confirm/Cancel"))
      << "the focus keys see the panel shown while nothing was pressed";
  Click(Vec2(950, 450));
  world.Step();
  EXPECT_EQ(counters["Confirm/Buy"].calls, 1);
}

TEST_F(FocusTest, TabWalksInReadingOrderAndWrapsRound) {
  std::vector<engine::Component*> seen;
  // Five presses for four widgets, so the last one shows the wrap. Reading order goes by rows from
  // the top, left to right within a row. Confirm and Controls are inactive and take no part.
  for (int i = 0; i < 5; ++i) {
    Key(engine::KeyCode::Tab);
    seen.push_back(Focused());
  }
  auto* language = scene->Find("Canvas/Language")->GetComponent<engine::Dropdown>();
  std::vector<engine::Component*> expected{&ButtonAt("Left"), &ButtonAt("Right"), &ButtonAt("Back"), language,
                                           &ButtonAt("Left")};
  EXPECT_EQ(seen, expected);
}

TEST_F(FocusTest, EscapeAndTheGamepadsBPressTheBackButtonOfTheTopPanel) {
  Key(engine::KeyCode::Escape);
  EXPECT_EQ(counters["Back"].calls, 1);
  scene->Find("Canvas/Confirm")->SetActive(true);
  // No frame runs between showing the panel and this press, so the back key has to find the new
  // top panel in that same frame. Back staying at 1 shows that the window underneath got nothing.
  Pad(engine::GamepadButton::East);
  EXPECT_EQ(counters["Confirm/Cancel"].calls, 1);
  EXPECT_EQ(counters["Back"].calls, 1);
}

TEST_F(FocusTest, AModalPanelSwallowsPointersOutsideItAndKeepsTheFocusInside) {
  scene->Find("Canvas/Confirm")->SetActive(true);
  world.Step();
  Click(Vec2(150, 450));  // on the window's Left button, under the panel
  world.Step();
  EXPECT_EQ(counters["Left"].calls, 0);
  // The panel has no Image, but its anchors stretch it over the whole canvas, so the ray ends on
  // the panel itself instead of passing through to Left.
  EXPECT_TRUE(presentation->Ui().Raycast(Vec2(150, 450)) == scene->Find("Canvas/Confirm"));
  Click(Vec2(950, 450));
  world.Step();
  EXPECT_EQ(counters["Confirm/Buy"].calls, 1);

  // Three presses for two buttons force at least one wrap, which must stay in the panel and not
  // run on into the window.
  for (int i = 0; i < 3; ++i) {
    Key(engine::KeyCode::Tab);
    EXPECT_TRUE(Focused() == &ButtonAt("Confirm/Buy") || Focused() == &ButtonAt("Confirm/Cancel"));
  }
  scene->Find("Canvas/Confirm")->SetActive(false);
  world.Step();
  Click(Vec2(150, 450));
  world.Step();
  // The same click now gets through. A count of exactly 1 also shows that the swallowed click was
  // not delivered late.
  EXPECT_EQ(counters["Left"].calls, 1);
}

TEST_F(FocusTest, AnOpenDropDownTakesTheArrowsAndConfirmChoosesTheHighlightedEntry) {
  auto* language = scene->Find("Canvas/Language")->GetComponent<engine::Dropdown>();
  // Sets the focus directly, so the test doesn't depend on how the arrows get there.
  presentation->Ui().Navigation().SetFocus(language);
  Key(engine::KeyCode::Return);
  ASSERT_TRUE(language->IsExpanded());
  Key(engine::KeyCode::DownArrow);
  Key(engine::KeyCode::DownArrow);
  Key(engine::KeyCode::DownArrow);  // stops at the last entry
  EXPECT_EQ(Focused(), language) << "the focus does not leave an open list";
  Key(engine::KeyCode::Return);
  EXPECT_FALSE(language->IsExpanded());
  // The three options are numbered from 0, so 2 is the last one.
  EXPECT_EQ(language->Value(), 2);
  // Opens the list again so that Escape has something to close. It must leave the chosen value
  // alone and not reach the window's back button as well.
  Key(engine::KeyCode::Return);
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(language->IsExpanded());
  EXPECT_EQ(language->Value(), 2);
  EXPECT_EQ(counters["Back"].calls, 0) << "Escape closed the list only";
}

TEST_F(FocusTest, PlayControlsAreHiddenUntilATouchAndKeepTheKeysForTheFighter) {
  scene->Find("Canvas/Controls")->SetActive(true);
  world.Step();
  // Controls is 200 by 200 in the bottom right corner, so it spans x 1080 to 1280 and y 0 to 200.
  // Attack sits at its centre.
  Vec2 attackAt(1180, 100);
  EXPECT_EQ(presentation->Ui().Raycast(attackAt), nullptr) << "not shown on a desktop";
  auto* attack = scene->Find("Canvas/Controls/Attack")->GetComponent<engine::OnScreenButton>();
  engine::Input::InjectKey(engine::KeyCode::Space, true);
  world.Step();
  // Checked after a single frame with the key still down, so the click comes from the press and
  // not from the release. Hiding the controls doesn't cut off their keys.
  EXPECT_TRUE(attack->Clicked()) << "the key still presses it";
  engine::Input::InjectKey(engine::KeyCode::Space, false);
  world.Step();
  Key(engine::KeyCode::Tab);
  // The window's buttons are active and could take the focus, yet Tab gives it to none of them
  // while the play controls are switched on.
  EXPECT_EQ(Focused(), nullptr) << "menus do not take the keys during play";

  // The first finger lands on the hidden button and already presses it.
  engine::Input::InjectTouch(3, engine::TouchPhase::Began, attackAt);
  // One frame has to do both jobs: note that there is a touch, which shows the controls, and pass
  // that touch on to the button. Otherwise the player's first tap would be lost.
  world.Step();
  EXPECT_TRUE(presentation->Ui().TouchSeen());
  EXPECT_TRUE(attack->IsPressed());
  engine::Input::InjectTouch(3, engine::TouchPhase::Ended, attackAt);
  world.Step();
  // The finger, number 3 in both calls, has been lifted, but the controls stay shown and can now
  // be hit.
  EXPECT_EQ(presentation->Ui().Raycast(attackAt), scene->Find("Canvas/Controls/Attack"));
}

}  // namespace
