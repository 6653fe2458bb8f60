/*
 * Looks up keys and gamepad buttons by their spelled names. Each table position stands for an enum
 * value, so the tables and the enums in KeyCode.h must change together.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// Follows the KeyCode order from A on, leaving out None.
constexpr std::array<std::string_view, 64> kKeyNames = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::array<std::string_view, 12> kPadNames = {"South", "East", "West", "North", "Back", "Start", "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
}  // namespace

// Matches exactly, including case. The 1 added skips None: "Alpha0" sits at index 26 and becomes
// value 27.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i + 1);
  return std::nullopt;
}

// GamepadButton has no None entry, so the index is the value.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (kPadNames[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

}  // namespace engine
