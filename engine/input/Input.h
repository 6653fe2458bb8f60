#pragma once
// Keyboard, mouse, touch and gamepad state of the current frame.
//
// Events arrive in a queue (from the window backend, or injected by tests) and are
// applied once per frame by BeginFrame, which the input module's hook calls at the
// start of the Input phase. "Down" and "Up" flags hold for exactly that frame; a
// key pressed and let go within one frame reads both down and up.
// Screen positions are pixels with the origin at the bottom-left corner, y up.
#include <cstddef>
#include <span>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

class Input {
 public:
  static constexpr int kMaxTouches = 10;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// True while any key is held.
  static bool AnyKey();

  static Vec2 MousePosition();
  /// Movement of the mouse during this frame, pixels.
  static Vec2 MouseDelta();
  static Vec2 MouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static int TouchCount();
  /// Index 0..TouchCount()-1; fingers keep their index order of arrival.
  static const Touch& GetTouch(int index);

  static bool GamepadConnected();
  /// Left stick, x right and y up, each -1..1, with a small dead zone removed.
  static Vec2 GamepadLeftStick();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);

  /// The events applied this frame, in arrival order (the UI reads pointer presses
  /// from here so that a press and release in one frame still make a click).
  static std::span<const InputEvent> FrameEvents();

  /// Queues an event for the next BeginFrame. Allocates nothing once the queue has grown.
  static void Push(const InputEvent& event);
  // Shorthands for tests and backends.
  static void InjectKey(KeyCode key, bool down);
  static void InjectMouseMove(Vec2 position);
  static void InjectMouseButton(int button, bool down, Vec2 position);
  static void InjectScroll(Vec2 amount);
  static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void InjectGamepadButton(GamepadButton button, bool down);
  static void InjectGamepadStick(Vec2 value);
  static void InjectGamepadConnected(bool connected);

  /// Ends the previous frame's flags and applies the queued events.
  static void BeginFrame();
  /// Forgets all state and queued events (between tests, on losing focus).
  static void Reset();
};

}  // namespace engine
