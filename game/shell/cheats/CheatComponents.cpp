#include "game/shell/cheats/CheatComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/shell/cheats/CheatsOnly.h"
#include "game/shell/cheats/LevelSelectCheat.h"
#include "game/shell/cheats/PlaySelectedLevelButton.h"

namespace Kelvash::Cheats {

void RegisterCheatComponents(engine::ComponentRegistry& registry) {
  registry.Register<CheatsOnly>("CheatsOnly");
  registry.Register<LevelSelectCheat>("LevelSelectCheat");
  registry.Register<PlaySelectedLevelButton>("PlaySelectedLevelButton");
}

}  // namespace Kelvash::Cheats
