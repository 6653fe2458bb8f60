/*
 * Deactivates its object during injection unless DebugCheats is bound and enabled; a missing
 * binding counts as disabled.
 */
#include "game/shell/cheats/CheatsOnly.h"

#include "engine/core/GameObject.h"
#include "game/core/di/ServiceScope.h"

namespace Kelvash::Cheats {

void CheatsOnly::Inject(Core::ServiceScope& scope) {
  const DebugCheats* cheats = scope.TryResolve<DebugCheats>();
  if (!cheats || !cheats->Enabled) GetGameObject().SetActive(false);
}

}  // namespace Kelvash::Cheats
