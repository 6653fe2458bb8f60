#pragma once
// The project navigation settings in content (content/navigation/settings.json): the
// agent types with their build settings, the cost of each area, and the swap delay
// of asynchronous rebuilds in deterministic runs.
//
//   { "agentTypes": [{ "agentTypeId": -1372625422, "name": "Fighter", "agentRadius": 0.35, ... }],
//     "areaCosts": { "4": 4.0 },
//     "deterministicSwapDelayFrames": 5 }
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class AssetDatabase;

struct NavigationSettings {
  std::vector<NavMeshBuildSettings> agentTypes;
  /// Cost per unit of length of each area; 1 everywhere but the about-to-fall area.
  std::array<float, NavMeshAreas::Count> areaCosts;
  /// See NavMeshBuilderOptions.
  uint32_t deterministicSwapDelayFrames = 5;

  NavigationSettings() {
    areaCosts.fill(1.0f);
    areaCosts[NavMeshAreas::AboutToFall] = NavMesh::kAboutToFallCost;
  }

  /// Reads the settings JSON; throws ContentError naming `file` and the field.
  static NavigationSettings FromJson(const nlohmann::json& json, const std::string& file);
  /// content/navigation/settings.json of the database; the defaults when the file is absent.
  static NavigationSettings Load(const AssetDatabase& assets);
  static constexpr const char* kContentPath = "navigation/settings.json";
};

}  // namespace engine
