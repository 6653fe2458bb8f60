/*
 * Registers the aliases of each listed class with the scope's EventManager, which is not resolved
 * when the list is empty.
 */
#include "app/GameEventsInstaller.h"

#include "game/core/di/ServiceScope.h"

namespace app {

void GameEventsInstaller::Install(Kelvash::Core::ServiceScope& scope) const {
  if (_classes.empty()) return;
  EventManager& events = scope.Resolve<EventManager>();
  for (const AliasClass& c : _classes) events.RegisterAlias(c.type, c.make()->Aliases());
}

}  // namespace app
