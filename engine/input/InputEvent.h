#pragma once
// One raw input event of a frame. The window backend turns its events into these;
// tests inject them directly. Positions are screen pixels, origin bottom-left, y up.
#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

enum class InputEventType : uint8_t {
  KeyDown,
  KeyUp,
  MouseMove,
  MouseDown,
  MouseUp,
  MouseScroll,
  TouchBegan,
  TouchMoved,
  TouchEnded,
  TouchCanceled,
  GamepadConnected,
  GamepadDisconnected,
  GamepadButtonDown,
  GamepadButtonUp,
  GamepadLeftStick,
};

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  KeyCode key = KeyCode::None;
  GamepadButton gamepadButton = GamepadButton::South;
  /// Mouse button number, or the finger id of a touch.
  int button = 0;
  /// Pointer position, scroll amount, or stick value (x right, y up, each -1..1).
  Vec2 value{0.0f};

  /// True for events that press, move or lift a pointer (mouse or finger).
  bool IsPointer() const {
    return type == InputEventType::MouseMove || type == InputEventType::MouseDown || type == InputEventType::MouseUp ||
           type == InputEventType::TouchBegan || type == InputEventType::TouchMoved ||
           type == InputEventType::TouchEnded || type == InputEventType::TouchCanceled;
  }
};

}  // namespace engine
