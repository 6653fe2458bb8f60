#pragma once
// Keys and gamepad buttons the game can ask about. Only keys a desktop build binds
// are listed; everything else the window reports is ignored.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// Face buttons are named by position, so layouts of every make read the same.
enum class GamepadButton : uint8_t {
  South,  // A on most pads
  East,   // B
  West,   // X
  North,  // Y
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

/// Mouse buttons as Input::GetMouseButton numbers them.
namespace MouseButton {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Middle = 2;
inline constexpr int Count = 3;
}  // namespace MouseButton

/// "A".."Z", "Alpha0".."Alpha9", "Space", "Return", "Escape", "F1".."F12", ... as spelled above.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// "South", "East", "West", "North", "Back", "Start", ...
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace engine
