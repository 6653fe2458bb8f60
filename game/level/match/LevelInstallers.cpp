/*
 * Connects the level's services and settings records to a scene's scope under the two installer
 * names a scene can list. One LevelSettings object, filled from content, is handed by reference to
 * both installers.
 */
#include "game/level/match/LevelInstallers.h"

#include "engine/routines/RoutineScheduler.h"
#include "game/character/CharacterComponents.h"
#include "game/core/EventManager.h"
#include "game/core/di/InstallerRegistry.h"
#include "game/core/di/ServiceScope.h"
#include "game/level/match/LevelTotalsManager.h"
#include "game/level/thing/ThingManager.h"
#include "game/progression/currency/CurrencyManager.h"

namespace Kelvash::Level {

LevelSettings LevelSettings::FromContent(engine::AssetDatabase& assets) {
  LevelSettings settings;
  settings.ThingConfig = Kelvash::Thing::ThingConfig::FromContent(assets);
  settings.LevelTotalsConfig = Kelvash::LevelTotals::LevelTotalsConfig::FromContent(assets);
  return settings;
}

// Takes the records straight from settings, so it does not depend on InstallLevelSettings having
// run first.
void InstallLevel(Kelvash::Core::ServiceScope& scope, LevelSettings& settings) {
  scope.Bind<Kelvash::Thing::ThingManager>(settings.ThingConfig);
  Kelvash::Character::BindCharacterLevelServices(scope);
  // The arguments are resolved during installation, so the event bus, the currency manager and the
  // routine scheduler must already be available from this scope.
  scope.Bind<Kelvash::LevelTotals::LevelTotalsManager>(scope.Resolve<EventManager>(),
                                                       scope.Resolve<Kelvash::Currency::CurrencyManager>(),
                                                       settings.LevelTotalsConfig, scope.Resolve<engine::RoutineScheduler>());
}

void InstallLevelSettings(Kelvash::Core::ServiceScope& scope, LevelSettings& settings) {
  scope.BindInstance(settings.ThingConfig);
  scope.BindInstance(settings.LevelTotalsConfig);
}

void RegisterLevelInstallers(Kelvash::Core::InstallerRegistry& installers, LevelSettings& settings) {
  // The capture by reference makes each level use the same records instead of its own copy.
  installers.Register("LevelInstaller", [&settings](Kelvash::Core::ServiceScope& s) { InstallLevel(s, settings); });
  installers.Register("LevelSettingInstaller",
                      [&settings](Kelvash::Core::ServiceScope& s) { InstallLevelSettings(s, settings); });
}

}  // namespace Kelvash::Level
