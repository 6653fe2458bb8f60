/*
 * Drives the on-screen widgets as a player would: a test injects pointer, touch or key events,
 * runs a frame with world.Step(), then reads the widget's state and what its listeners recorded.
 * Injected events wait in Input until that frame, so an expectation placed before Step() still
 * sees the old state. Events injected together are handled in order within one frame, which is how
 * a whole click or drag fits in a single step. Positions are pixels with y growing upwards and
 * follow from the layout in kScene.
 */
#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The canvas matches the 1280 × 720 screen, so canvas units are pixels.
// Button: 200 × 100 at (100..300, 100..200). Stick: 200 × 200 centred at (1000, 200).
// Attack: 100 × 100 at (600..700, 100..200). Drop-down: 300 × 50 at (490..790, 600..650).
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "components": [{ "type": "Canvas", "referenceResolution": [1280, 720] }],
      "children": [
        { "name": "Play", "components": [
            { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [100, 100] },
            { "type": "Image", "sprite": "rounded" }, { "type": "Button" }],
          "children": [{ "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "text": "Play" }] }] },
        { "name": "Stick", "components": [
            { "type": "RectTransform", "anchor": [0, 0], "sizeDelta": [200, 200], "anchoredPosition": [1000, 200] },
            { "type": "Image", "sprite": "circle" },
            { "type": "OnScreenJoystick", "handle": "Canvas/Stick/Knob", "keyboardAndGamepad": false }],
          "children": [{ "name": "Knob", "components": [
            { "type": "RectTransform", "sizeDelta": [80, 80] }, { "type": "Image", "sprite": "circle", "raycastTarget": false }] }] },
        { "name": "Attack", "components": [
            { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [600, 100] },
            { "type": "Image" }, { "type": "OnScreenButton", "key": "E" }] },
        { "name": "Language", "components": [
            { "type": "RectTransform", "anchor": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [300, 50], "anchoredPosition": [0, 600] },
            { "type": "Image" }, { "type": "Dropdown", "options": ["English", "Русский", "Ελληνικά"] }] }
      ] }
  ]
})";

// Subscribed by method and instance pointer, so a counter must outlive the frames in which the
// button can call it. Other() is never added as a listener; removing it has to fail.
struct Counter {
  int calls = 0;
  void OnClick() { ++calls; }
  void Other() {}
};

class WidgetTest : public UiTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it registers the UI component types that the scene text
    // names.
    UiTest::SetUp();
    scene = &world.LoadSceneText(kScene, "Widgets");
    button = scene->Find("Canvas/Play")->GetComponent<engine::Button>();
    stick = scene->Find("Canvas/Stick")->GetComponent<engine::OnScreenJoystick>();
    attack = scene->Find("Canvas/Attack")->GetComponent<engine::OnScreenButton>();
    dropdown = scene->Find("Canvas/Language")->GetComponent<engine::Dropdown>();
    world.Step();
  }
  engine::Scene* scene = nullptr;
  engine::Button* button = nullptr;
  engine::OnScreenJoystick* stick = nullptr;
  engine::OnScreenButton* attack = nullptr;
  engine::Dropdown* dropdown = nullptr;
};

TEST_F(WidgetTest, AClickCallsTheListenerOnceAndReadsClickedForExactlyThatFrame) {
  Counter counter;
  button->OnClick().AddListener<&Counter::OnClick>(&counter);
  // Press and release land in the same frame, so Clicked and Released are both true after one
  // step, and both drop back at the next although no new event arrives.
  Click(Vec2(150, 150));
  EXPECT_FALSE(button->Clicked()) << "nothing happens before the frame reads the events";
  world.Step();
  EXPECT_EQ(counter.calls, 1);
  EXPECT_TRUE(button->Clicked());
  EXPECT_TRUE(button->Released());
  world.Step();
  EXPECT_FALSE(button->Clicked());
  EXPECT_FALSE(button->Released());
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(WidgetTest, RemovingAllListenersStopsTheCallsButTheButtonStillClicks) {
  Counter a, b;
  button->OnClick().AddListener<&Counter::OnClick>(&a);
  button->OnClick().AddListener<&Counter::OnClick>(&b);
  EXPECT_TRUE(button->OnClick().RemoveListener<&Counter::OnClick>(&a));
  // A listener is matched by method as well as instance: b is subscribed with OnClick, so asking
  // for Other on b removes nothing, returns false, and b still counts the click below.
  EXPECT_FALSE(button->OnClick().RemoveListener<&Counter::Other>(&b));
  Click(Vec2(150, 150));
  world.Step();
  EXPECT_EQ(a.calls, 0);
  EXPECT_EQ(b.calls, 1);

  button->OnClick().RemoveAllListeners();
  Click(Vec2(150, 150));
  world.Step();
  EXPECT_EQ(b.calls, 1);
  EXPECT_TRUE(button->Clicked());
}

TEST_F(WidgetTest, ClicksThatDoNotPressAndReleaseOnTheButtonAreNotClicks) {
  Counter counter;
  button->OnClick().AddListener<&Counter::OnClick>(&counter);
  struct Case {
    const char* what;
    Vec2 press, release;
    // The expected Released(): it follows a press that began on the button, wherever the pointer
    // is let go.
    bool released;
  };
  // The button covers x 100 to 300, so (310, 150) is 10 pixels past its right edge. Each case runs
  // in its own frame, so the flags read after it belong to that case.
  const Case cases[] = {
      {"pressed on it, let go outside", Vec2(150, 150), Vec2(500, 500), true},
      {"pressed outside, let go on it", Vec2(500, 500), Vec2(150, 150), false},
      {"next to it", Vec2(310, 150), Vec2(310, 150), false},
  };
  for (const Case& c : cases) {
    Press(c.press);
    MoveTo(c.release);
    Release(c.release);
    world.Step();
    EXPECT_FALSE(button->Clicked()) << c.what;
    EXPECT_EQ(button->Released(), c.released) << c.what;
  }
  EXPECT_EQ(counter.calls, 0);
}

TEST_F(WidgetTest, AButtonThatIsNotInteractableIgnoresClicks) {
  Counter counter;
  button->OnClick().AddListener<&Counter::OnClick>(&counter);
  button->SetInteractable(false);
  Click(Vec2(150, 150));
  world.Step();
  EXPECT_EQ(counter.calls, 0);
  EXPECT_FALSE(button->Clicked());
}

TEST_F(WidgetTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
  Counter after;
  button->OnClick().AddListener(engine::Delegate<void()>::FromLambda(nullptr, "boom", [] { throw std::runtime_error("boom"); }));
  button->OnClick().AddListener<&Counter::OnClick>(&after);
  Click(Vec2(150, 150));
  // The exception has to be caught inside the frame: if it escaped Step(), the test would end here
  // and neither the log nor Clicked() would be checked.
  world.Step();
  EXPECT_TRUE(world.Logs().Contains("boom"));
  EXPECT_TRUE(button->Clicked());
}

TEST_F(WidgetTest, DraggingTheStickGivesItsOffsetAsAGroundDirectionAndZeroOnRelease) {
  EXPECT_EQ(stick->MoveInput(), Vec3(0.0f));
  // The knob is not a raycast target, so the press reaches the stick beneath it. Pressing the
  // exact centre holds the stick with no offset: held and moving are separate states.
  Press(Vec2(1000, 200));
  world.Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_NEAR(glm::length(stick->MoveInput()), 0.0f, 1e-5f);

  MoveTo(Vec2(1050, 200));  // half the radius to the right
  world.Step();
  // The stick is 200 wide, so its radius is 100 and 50 pixels right of centre gives 50 / 100 =
  // 0.5. Screen x becomes world x; world y stays exactly zero.
  EXPECT_NEAR(stick->MoveInput().x, 0.5f, 1e-4f);
  EXPECT_EQ(stick->MoveInput().y, 0.0f);
  EXPECT_NEAR(stick->MoveInput().z, 0.0f, 1e-4f);

  MoveTo(Vec2(1000, 500));  // far above: clamped to length 1, straight up the screen = world +z
  world.Step();
  EXPECT_NEAR(stick->MoveInput().z, 1.0f, 1e-4f);
  EXPECT_NEAR(stick->MoveInput().x, 0.0f, 1e-4f);
  auto* knob = scene->Find("Canvas/Stick/Knob")->GetComponent<engine::RectTransform>();
  // The knob follows the clamped offset, not the pointer: length 1 times the radius of 100 puts it
  // at 100, although the pointer is 300 pixels above the centre.
  EXPECT_NEAR(knob->AnchoredPosition().y, 100.0f, 1e-3f);

  Release(Vec2(1000, 500));
  world.Step();
  EXPECT_EQ(stick->MoveInput(), Vec3(0.0f));
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_NEAR(knob->AnchoredPosition().y, 0.0f, 1e-5f);
}

TEST_F(WidgetTest, AFingerSteersTheStickWhileAnotherFingerPressesAButton) {
  engine::Input::InjectTouch(7, engine::TouchPhase::Began, Vec2(1000, 200));
  // From (1000, 200) to (950, 150) is 50 pixels left and 50 down, so each axis reads -50 / 100 =
  // -0.5. The length is about 0.71, below 1, so clamping leaves it alone.
  engine::Input::InjectTouch(7, engine::TouchPhase::Moved, Vec2(950, 150));
  engine::Input::InjectTouch(8, engine::TouchPhase::Began, Vec2(650, 150));
  world.Step();
  const float d = 0.5f;
  EXPECT_NEAR(stick->MoveInput().x, -d, 1e-4f);
  EXPECT_NEAR(stick->MoveInput().z, -d, 1e-4f);
  EXPECT_TRUE(attack->Clicked());
  EXPECT_TRUE(attack->IsPressed());

  engine::Input::InjectTouch(8, engine::TouchPhase::Ended, Vec2(650, 150));
  world.Step();
  EXPECT_TRUE(attack->Released());
  EXPECT_NEAR(stick->MoveInput().x, -d, 1e-4f) << "lifting the other finger leaves the stick held";
  engine::Input::InjectTouch(7, engine::TouchPhase::Ended, Vec2(950, 150));
  world.Step();
  EXPECT_EQ(stick->MoveInput(), Vec3(0.0f));
}

TEST_F(WidgetTest, TheOnScreenButtonReadsPressAndReleaseInOneFrameAndItsKey) {
  // A press and release between two frames must not be lost: both flags read true for one frame
  // even though the pointer is already up.
  Click(Vec2(650, 150));
  world.Step();
  EXPECT_TRUE(attack->Clicked());
  EXPECT_TRUE(attack->Released());
  world.Step();
  EXPECT_FALSE(attack->Clicked());

  // The key feeds the same state as the pointer. Clicked is true in the frame the key goes down
  // and false in the next, while IsPressed stays true as long as the key is held.
  engine::Input::InjectKey(engine::KeyCode::E, true);
  world.Step();
  EXPECT_TRUE(attack->Clicked());
  world.Step();
  EXPECT_FALSE(attack->Clicked());
  EXPECT_TRUE(attack->IsPressed());
  engine::Input::InjectKey(engine::KeyCode::E, false);
  world.Step();
  EXPECT_TRUE(attack->Released());
}

TEST_F(WidgetTest, TheDropDownOpensOnAClickAndAClickOnAnEntryChoosesIt) {
  std::vector<int> values;
  dropdown->OnValueChanged().AddListener(
      engine::Delegate<void(int)>::FromLambda(&values, "record", [&values](int v) { values.push_back(v); }));
  Click(Vec2(640, 625));
  world.Step();
  ASSERT_TRUE(dropdown->IsExpanded());
  // Entries hang below, 50 pixels each: the third is at y 450..500.
  Click(Vec2(640, 475));
  world.Step();
  EXPECT_FALSE(dropdown->IsExpanded());
  // The box's lower edge is at 600, so the entries take 550..600, 500..550 and 450..500; y 475
  // falls in the third, index 2 counting from zero.
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(dropdown->CaptionText(), "Ελληνικά");
  EXPECT_EQ(values, std::vector<int>{2});

  // A click elsewhere closes it and reaches nothing underneath.
  Counter counter;
  button->OnClick().AddListener<&Counter::OnClick>(&counter);
  Click(Vec2(640, 625));
  world.Step();
  // This point lies on the Play button, whose listener would count a call if the open list let the
  // click through.
  Click(Vec2(150, 150));
  world.Step();
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(counter.calls, 0);
  EXPECT_EQ(values.size(), 1u);

  dropdown->SetValue(2);
  EXPECT_EQ(values.size(), 1u) << "setting the same value again notifies nobody";
}

TEST_F(WidgetTest, APointerRelayReportsPressDragWithDeltasAndRelease) {
  auto& pad = engine::GameObject::Create("Pad", scene->Find("Canvas"));
  auto& rt = pad.AddComponent<engine::RectTransform>();
  rt.SetAnchor(Vec2(0.0f));
  rt.SetPivot(Vec2(0.0f));
  rt.SetSizeDelta(Vec2(200, 200));
  rt.SetAnchoredPosition(Vec2(300, 400));
  pad.AddComponent<engine::Image>();
  auto& relay = pad.AddComponent<engine::EventTrigger>();
  std::vector<std::string> seen;
  std::vector<Vec2> deltas;
  // Builds one recorder per event kind. The label is copied into the lambda because this call has
  // returned by the time the event fires; the two vectors are captured by reference and outlive
  // the frame.
  auto record = [&](const char* what) {
    return engine::Delegate<void(const engine::PointerEventData&)>::FromLambda(
        nullptr, what, [&seen, &deltas, what](const engine::PointerEventData& e) {
          seen.emplace_back(what);
          if (std::string(what) == "drag") deltas.push_back(e.delta);
        });
  };
  relay.PointerDown().AddListener(record("down"));
  relay.Drag().AddListener(record("drag"));
  relay.PointerUp().AddListener(record("up"));

  Press(Vec2(350, 450));
  MoveTo(Vec2(351, 450));  // below the drag threshold
  MoveTo(Vec2(370, 455));
  MoveTo(Vec2(380, 440));
  Release(Vec2(380, 440));
  world.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  ASSERT_EQ(deltas.size(), 2u);
  // The first delta is measured from the press, not from the swallowed one-pixel move: (370, 455)
  // - (350, 450) = (20, 5), so the threshold loses no movement. The second runs from the last
  // drag: (380, 440) - (370, 455) = (10, -15).
  EXPECT_EQ(deltas[0], Vec2(20, 5));
  EXPECT_EQ(deltas[1], Vec2(10, -15));
}

TEST_F(WidgetTest, AScrollAreaMovesItsContentByDragsAndNeverPastItsEdges) {
  auto& area = engine::GameObject::Create("Area", scene->Find("Canvas"));
  auto& viewport = area.AddComponent<engine::RectTransform>();
  viewport.SetAnchor(Vec2(0.0f));
  viewport.SetPivot(Vec2(0.0f));
  viewport.SetSizeDelta(Vec2(400, 100));
  viewport.SetAnchoredPosition(Vec2(400, 300));
  area.AddComponent<engine::Image>();
  auto& scroll = area.AddComponent<engine::ScrollRect>();
  auto& contentObject = engine::GameObject::Create("Content", &area);
  auto& content = contentObject.AddComponent<engine::RectTransform>();
  content.SetAnchor(Vec2(0.0f, 1.0f));
  content.SetPivot(Vec2(0.0f, 1.0f));
  content.SetSizeDelta(Vec2(1000, 100));
  scroll.SetContent(&content);
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-5f);

  Press(Vec2(600, 350));
  MoveTo(Vec2(300, 360));
  Release(Vec2(300, 360));
  world.Step();
  EXPECT_NEAR(content.AnchoredPosition().x, -300.0f, 1e-3f);
  EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 1e-3f) << "vertical drags are off";
  // The content is 1000 wide and the viewport 400, which leaves 600 pixels to scroll; 300 of them
  // are used, so 300 / 600 = 0.5.
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-4f);

  // This drag starts from -300 and asks for another 1100 pixels to the left, so unclamped it would
  // reach -1400; the limit is 400 - 1000 = -600. The pointer leaves the viewport on the way and
  // the drag still holds.
  Press(Vec2(600, 350));
  MoveTo(Vec2(0, 350));
  MoveTo(Vec2(-500, 350));
  Release(Vec2(-500, 350));
  world.Step();
  EXPECT_NEAR(content.AnchoredPosition().x, -600.0f, 1e-3f) << "stops at the right edge";

  scroll.SetHorizontalNormalizedPosition(0.0f);
  EXPECT_NEAR(content.AnchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(WidgetTest, AHiddenWidgetCatchesNoPointers) {
  Counter counter;
  button->OnClick().AddListener<&Counter::OnClick>(&counter);
  button->GetGameObject().SetActive(false);
  Click(Vec2(150, 150));
  world.Step();
  EXPECT_EQ(counter.calls, 0);
  // The button's label goes inactive with its parent and no other widget lies at this point, so
  // the raycast has nothing to return.
  EXPECT_EQ(presentation->Ui().Raycast(Vec2(150, 150)), nullptr);
}

}  // namespace
