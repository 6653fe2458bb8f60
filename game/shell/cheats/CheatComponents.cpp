/*
 * Makes the developer controls available to scene content by name. CheatChangeCamera is the one
 * type that also lists fields, because its labels and drag areas are chosen in the scene; the
 * others are registered by name alone.
 */
#include "game/shell/cheats/CheatComponents.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/shell/cheats/CheatChangeCamera.h"
#include "game/shell/cheats/CheatsOnly.h"
#include "game/shell/cheats/LevelSelectCheat.h"
#include "game/shell/cheats/PlaySelectedLevelButton.h"

namespace Kelvash::Cheats {

using engine::ComponentFields;

void RegisterCheatComponents(engine::ComponentRegistry& registry) {
  registry.Register<CheatsOnly>("CheatsOnly");
  registry.Register<LevelSelectCheat>("LevelSelectCheat");
  registry.Register<PlaySelectedLevelButton>("PlaySelectedLevelButton");
  // Each string pairs a content key with the member that receives the reference. Key and member
  // are linked only here, so renaming a member leaves scenes valid as long as the string stays. A
  // new label or area needs its own line here before content can set it.
  registry.Register<CheatChangeCamera>("CheatChangeCamera", ComponentFields<CheatChangeCamera>()
                                                                .Field("AngleX", &CheatChangeCamera::AngleX)
                                                                .Field("Distance", &CheatChangeCamera::Distance)
                                                                .Field("FixZ", &CheatChangeCamera::FixZ)
                                                                .Field("AngleArea", &CheatChangeCamera::AngleArea)
                                                                .Field("DistanceArea", &CheatChangeCamera::DistanceArea)
                                                                .Field("FixZArea", &CheatChangeCamera::FixZArea));
}

}  // namespace Kelvash::Cheats
