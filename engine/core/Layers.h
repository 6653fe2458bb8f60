#pragma once
// The 32 named object layers. Names start with the built-in ones ("Default" = 0,
// "TransparentFX" = 1, "Ignore Raycast" = 2, "Water" = 4, "UI" = 5); the physics
// settings in content name the rest.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The layer's name, or "" when it has none.
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  /// Back to the built-in names only.
  static void Reset();
  /// A mask with the bits of the named layers; unknown names are skipped.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
