#include "game/shell/cheats/CheatComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/shell/cheats/CheatChangeCamera.h"
#include "game/shell/cheats/CheatsOnly.h"
#include "game/shell/cheats/LevelSelectCheat.h"
#include "game/shell/cheats/PlaySelectedLevelButton.h"

namespace Kelvash::Cheats {

void RegisterCheatComponents(engine::ComponentRegistry& registry) {
  registry.Register<CheatsOnly>("CheatsOnly");
  registry.Register<LevelSelectCheat>("LevelSelectCheat");
  registry.Register<PlaySelectedLevelButton>("PlaySelectedLevelButton");
  registry.Register<CheatChangeCamera>("CheatChangeCamera", [](CheatChangeCamera& c, const engine::FieldReader& f) {
    f.ReadRef("AngleX", c.AngleX);
    f.ReadRef("Distance", c.Distance);
    f.ReadRef("FixZ", c.FixZ);
    f.ReadRef("AngleArea", c.AngleArea);
    f.ReadRef("DistanceArea", c.DistanceArea);
    f.ReadRef("FixZArea", c.FixZArea);
  });
}

}  // namespace Kelvash::Cheats
