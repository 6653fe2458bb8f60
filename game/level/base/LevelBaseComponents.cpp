/*
 * Fills navigation builders and the fields shared by maps from scene data, reporting values out of
 * range through the reader.
 */
#include "game/level/base/LevelBaseComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/base/LocalNavMeshBuilder.h"

namespace Kelvash::Level {

using engine::FieldReader;

void RegisterLevelBaseComponents(engine::ComponentRegistry& registry) {
  registry.Register<LocalNavMeshBuilder>("LocalNavMeshBuilder", [](LocalNavMeshBuilder& c, const FieldReader& f) {
    f.ReadRef("Tracked", c.Tracked);
    f.Read("Size", c.Size);
    // Size is the extent of the mesh bounds and also sets their snapping step, a tenth per axis,
    // so zero is refused too.
    if (c.Size.x <= 0.0f || c.Size.y <= 0.0f || c.Size.z <= 0.0f) f.Fail("Size", "every component must be positive");
  });
}

void ReadBaseLevelMapFields(BaseLevelMap& map, const FieldReader& f) {
  f.ReadRef("LocalNavMeshBuilder", map.LocalNavMeshBuilder);
  f.Read("TimeDestiryPlatform", map.TimeDestiryPlatform);
  // Zero passes: only a negative warning time is reported.
  if (map.TimeDestiryPlatform < 0.0f) f.Fail("TimeDestiryPlatform", "must not be negative");
}

}  // namespace Kelvash::Level
