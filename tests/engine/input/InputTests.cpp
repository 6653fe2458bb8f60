/*
 * Injects raw input events, steps frames and checks what the polling calls then report. Injected
 * events take effect at the next BeginFrame, which also clears the down and up edges of the frame
 * before. The state is static and shared by the whole process, so the fixture resets it around its
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, AKeyReadsDownForOneFrameThenHeldThenUpForOneFrame) {
  Input::InjectKey(KeyCode::Space, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // No event came in between, so the key stays held while its down edge, which lasts one frame, is
  // gone.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::InjectKey(KeyCode::Space, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameReadBothDownAndUp) {
  Input::InjectKey(KeyCode::E, true);
  Input::InjectKey(KeyCode::E, false);
  Input::BeginFrame();
  // Comparing only the states at the two frame starts would miss this tap, as the key is up at
  // both. The edges have to be recorded event by event.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputTest, EventsInjectedAfterAFrameBeganWaitForTheNextFrame) {
  Input::BeginFrame();
  Input::InjectMouseButton(0, true, Vec2(10, 20));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
  // The list holds the events taken in by the latest BeginFrame, here the single mouse press.
  ASSERT_EQ(Input::FrameEvents().size(), 1u);
}

TEST_F(InputTest, AFingerReportsItsMovementAsADeltaAndIsDroppedTheFrameAfterItLifts) {
  Input::InjectTouch(3, TouchPhase::Began, Vec2(100, 100));
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // GetTouch takes an index into the current touches, not a finger id: finger 3 sits at index 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  Input::InjectTouch(3, TouchPhase::Moved, Vec2(110, 95));
  Input::InjectTouch(3, TouchPhase::Moved, Vec2(130, 90));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Both moves fall into one frame and add up: (10, -5) and (20, -5) give (30, -10), measured from
  // where the finger was in the frame before.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Input::InjectTouch(3, TouchPhase::Ended, Vec2(130, 90));
  Input::BeginFrame();
  // A lifted finger stays listed for this one frame so that its Ended phase can be read.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedSeparately) {
  Input::InjectTouch(1, TouchPhase::Began, Vec2(10, 10));
  Input::InjectTouch(2, TouchPhase::Began, Vec2(500, 10));
  Input::BeginFrame();
  Input::InjectTouch(1, TouchPhase::Ended, Vec2(10, 10));
  Input::InjectTouch(2, TouchPhase::Moved, Vec2(520, 10));
  Input::BeginFrame();
  // The frame before applied the lift and the move; this one drops finger 1, and finger 2 moves up
  // to index 0.
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(520, 10));
}

TEST_F(InputTest, TheGamepadStickIgnoresSmallOffsetsAndReachesFullLengthAtTheEdge) {
  Input::InjectGamepadConnected(true);
  // The offset is about 0.11 long, short enough to be read as a stick at rest.
  Input::InjectGamepadStick(Vec2(0.1f, 0.05f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GamepadConnected());
  EXPECT_EQ(Input::GamepadLeftStick(), Vec2(0, 0));
  Input::InjectGamepadStick(Vec2(0.0f, 1.0f));
  Input::BeginFrame();
  EXPECT_NEAR(Input::GamepadLeftStick().y, 1.0f, 1e-5f);
  // Beyond the dead zone the length is rescaled, not cut off: with a dead zone of 0.15, (0.575 -
  // 0.15) / (1 - 0.15) = 0.5.
  Input::InjectGamepadStick(Vec2(0.575f, 0.0f));
  Input::BeginFrame();
  EXPECT_NEAR(Input::GamepadLeftStick().x, 0.5f, 1e-3f);
}

TEST_F(InputTest, UnpluggingTheGamepadReleasesItsButtons) {
  Input::InjectGamepadConnected(true);
  Input::InjectGamepadButton(GamepadButton::South, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
  // No release event is injected for the button, so the disconnect itself has to produce the up
  // edge.
  Input::InjectGamepadConnected(false);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South));
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
  EXPECT_FALSE(Input::GamepadConnected());
}

}  // namespace
