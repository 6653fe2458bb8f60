#pragma once
// The physics settings in content (content/physics/layers.json): the 32 layer
// names, which layer pairs do not collide, gravity, and whether queries report
// triggers by default.
//
//   { "gravity": [0, -9.81, 0],
//     "layers": { "0": "Default", "2": "Ignore Raycast", "6": "Fighter", ... },
//     "ignoreCollisions": [["DashUnit", "Fighter"], ...],
//     "queriesHitTriggers": true }
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {

class AssetDatabase;

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Empty names keep the engine's built-in ones.
  std::array<std::string, 32> layerNames;
  /// Bit b of collisionMasks[a]: layers a and b collide. Symmetric; all set by default.
  std::array<uint32_t, 32> collisionMasks;
  bool queriesHitTriggers = true;

  PhysicsSettings() { collisionMasks.fill(0xFFFFFFFFu); }

  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && (collisionMasks[static_cast<size_t>(a)] >> b) & 1u;
  }

  /// Reads the settings JSON; throws ContentError naming `file` and the field.
  static PhysicsSettings FromJson(const nlohmann::json& json, const std::string& file);
  /// content/physics/layers.json of the database.
  static PhysicsSettings Load(const AssetDatabase& assets);
  static constexpr const char* kContentPath = "physics/layers.json";
};

}  // namespace engine
