#pragma once
// Small value types of the physics vocabulary: force modes, per-axis freezes,
// layer masks and how queries treat trigger colliders.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/Layers.h"

namespace engine {

/// How AddForce / AddTorque change a body's motion.
enum class ForceMode : uint8_t {
  /// Continuous force in newtons, applied over the next step (velocity += F / m × dt).
  Force,
  /// Continuous acceleration, mass ignored (velocity += a × dt).
  Acceleration,
  /// Instant impulse in N·s (velocity += I / m).
  Impulse,
  /// Instant velocity change, mass ignored (velocity += v).
  VelocityChange,
};

/// Freezes of a body's motion along or about the world axes; flags combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
  /// The world's QueriesHitTriggers setting (true unless changed).
  UseGlobal,
  Ignore,
  Collide,
};

/// A set of layers as bits (bit n = layer n).
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  constexpr operator uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  static uint32_t GetMask(std::initializer_list<std::string_view> names) { return Layers::GetMask(names); }
  static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
};

namespace PhysicsLayers {
/// Every layer.
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;
/// The layer that queries skip unless asked for it explicitly.
inline constexpr int IgnoreRaycastLayer = 2;
/// Every layer but "Ignore Raycast" (the same bits as the mask −5).
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
}  // namespace PhysicsLayers

}  // namespace engine
