#pragma once
// Switches the one content scene (the menus or a level). A switch covers the
// screen with the transition scene, unloads every scene it recorded, loads the
// target, makes it active and takes the transition scene away; each step waits
// for the one before, on the timing scheduler.
//
// Guards: a switch asked for while another runs is refused with a warning (two
// switches at once would fight over the same list and leave two levels loaded);
// a target that fails to load is logged and the menus are loaded instead, so a
// bad level never leaves a blank screen. The keep-across-loads scene and the
// object pool's "Pool" scene are never recorded, so never unloaded. A scene loaded
// outside a switch (the first content scene, loaded by the application after the
// services started) is recorded when it arrives, so the first switch leaves it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/SceneManager.h"

namespace Kelvash::Loading {

class LoadingManager {
 public:
  static constexpr const char* MAIN_SCENE = "MainScene";
  static constexpr const char* LOADING_SCENE = "LoadingScene";
  static constexpr const char* POOL_SCENE = "Pool";

  /// `routines`: the timing scheduler the switch runs on.
  LoadingManager(engine::SceneManager& scenes, engine::RoutineScheduler& routines);
  ~LoadingManager();
  LoadingManager(const LoadingManager&) = delete;
  LoadingManager& operator=(const LoadingManager&) = delete;

  /// Records the scenes loaded now, in the engine's order (the first content scene included).
  void Initialize();

  /// Starts the switch to `name` and returns at once; false (with a warning) while
  /// another switch runs.
  bool Loading(std::string_view name);
  bool LoadingMainScene() { return Loading(MAIN_SCENE); }

  /// The two steps a switch is made of; `loaded` (if given) tells whether the scene is loaded afterwards.
  engine::Routine LoadScene(std::string name, bool* loaded = nullptr);
  engine::Routine UnloadScene(std::string name);

  bool IsLoading() const { return _switching; }
  const std::vector<std::string>& ActiveScenes() const { return _activeScenes; }
  /// Completed switches, for tests and the loading screen.
  int SwitchCount() const { return _switchCount; }

 private:
  engine::Routine Switch(std::string name);
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void OnSceneUnloaded(engine::Scene& scene);
  bool IsContentScene(const engine::Scene& scene) const;
  bool IsRecorded(std::string_view name) const;

  engine::SceneManager& _scenes;
  engine::RoutineScheduler& _routines;
  std::vector<std::string> _activeScenes;
  engine::RoutineHandle _switch;
  bool _switching = false;
  int _switchCount = 0;
  bool _listening = false;
};

}  // namespace Kelvash::Loading
