#pragma once
// Scene-file form of the maps. A map stores its settings and its grid:
//
//   { "type": "LevelMap", "MinRows": 6, "MinColumns": 6, "Size": 2, "TimeСonstriction": 25,
//     "TimeDestiryPlatform": 5, "LocalNavMeshBuilder": "Navigation", "Origin": [-8, -8],
//     "Columns": [ { "Rows": [ { "Platform": "Arena/Tile_0_0", "AddObject": "Arena/Rock_0_0" }, null ] } ] }
//
// A hex map ("HexCubeLevelMap") stores "_minRow" and "_minColumn" instead of "Origin".
// Cells name their tile and obstacle by object path; null is an entry with no record.
#include <nlohmann/json.hpp>

namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Level {

class LevelMap;

/// "LevelMap" and "HexCubeLevelMap".
void RegisterLevelMapComponents(engine::ComponentRegistry& registry);

/// The map's fields as the loader reads them ("type" included), objects named by
/// their path in the scene.
nlohmann::json WriteLevelMap(const LevelMap& map);

}  // namespace Kelvash::Level
