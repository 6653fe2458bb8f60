#pragma once
// Scene-file names of the components of the map's abstract face.
namespace engine {
class ComponentRegistry;
class FieldReader;
}

namespace Kelvash::Level {

class BaseLevelMap;

/// "LocalNavMeshBuilder": Tracked (object path), Size ([x, y, z]).
void RegisterLevelBaseComponents(engine::ComponentRegistry& registry);

/// The fields every map shares: LocalNavMeshBuilder (object path), TimeDestiryPlatform.
void ReadBaseLevelMapFields(BaseLevelMap& map, const engine::FieldReader& fields);

}  // namespace Kelvash::Level
