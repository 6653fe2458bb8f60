#pragma once
// The level scene's installers. A level scene names both in its SceneContext:
//   "installers": ["LevelInstaller", "LevelSettingInstaller"]
// LevelInstaller binds the level's services (the item manager, the fighters'
// batched ground check and the level totals); LevelSettingInstaller binds the
// level's settings records (items, rewards).
// The records are loaded once with the game's content and shared by every level.
#include "game/level/match/LevelTotalsConfig.h"
#include "game/level/thing/ThingConfig.h"

namespace engine {
class AssetDatabase;
}
namespace Kelvash::Core {
class InstallerRegistry;
class ServiceScope;
}  // namespace Kelvash::Core

namespace Kelvash::Level {

struct LevelSettings {
  Kelvash::Thing::ThingConfig ThingConfig;
  Kelvash::LevelTotals::LevelTotalsConfig LevelTotalsConfig;

  /// Throws engine::ContentError when a record is wrong (the game does not start).
  static LevelSettings FromContent(engine::AssetDatabase& assets);
};

/// Binds the level services; the application scope must hold the event bus and the currency.
void InstallLevel(Kelvash::Core::ServiceScope& scope, LevelSettings& settings);
void InstallLevelSettings(Kelvash::Core::ServiceScope& scope, LevelSettings& settings);
/// Registers "LevelInstaller" and "LevelSettingInstaller" over `settings` (which must outlive them).
void RegisterLevelInstallers(Kelvash::Core::InstallerRegistry& installers, LevelSettings& settings);

}  // namespace Kelvash::Level
