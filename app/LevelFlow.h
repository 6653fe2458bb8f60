#pragma once
// What every level scene gets from the game's flow, beside its match: the result
// windows and the pause panel (built from one prefab into the level), and, for
// screenshots, an outcome forced 1 s after the level starts.
#include <string>

#include "engine/assets/Prefab.h"

namespace engine {
class AssetDatabase;
class RoutineScheduler;
class SceneManager;
}  // namespace engine
namespace Kelvash::Core {
class InstallerRegistry;
class ServiceScope;
}  // namespace Kelvash::Core

namespace app {

struct LevelFlowSettings {
  engine::PrefabPtr resultUi;
  engine::SceneManager* scenes = nullptr;
  engine::RoutineScheduler* routines = nullptr;
  /// "win", "lose", "pause", "settings" or empty.
  std::string previewResult;
};

/// Binds the level's flow services into a level scope.
void InstallLevelFlow(Kelvash::Core::ServiceScope& scope, LevelFlowSettings& settings);
/// Registers "LevelFlowInstaller" and adds the flow to "LevelInstaller" if one is registered.
void AddLevelFlow(Kelvash::Core::InstallerRegistry& installers, LevelFlowSettings& settings);

}  // namespace app
