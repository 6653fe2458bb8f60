/*
 * Runs one scene switch at a time as a coroutine and keeps _activeScenes, the names of the loaded
 * content scenes. A switch brings up the loading scene, unloads what was active, loads the target
 * and then removes the loading scene. While it runs, LoadScene and UnloadScene maintain the list
 * themselves; at other times the scene events do, once Initialize has subscribed to them.
 */
#include "game/shell/LoadingManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Kelvash::Loading {

LoadingManager::LoadingManager(engine::SceneManager& scenes, engine::RoutineScheduler& routines)
    : _scenes(scenes), _routines(routines) {}

LoadingManager::~LoadingManager() {
  // The coroutine uses this object's members, so it must not resume after destruction.
  _switch.Stop();
  if (_listening) {
    _scenes.SceneLoaded.Remove<&LoadingManager::OnSceneLoaded>(this);
    _scenes.SceneUnloaded.Remove<&LoadingManager::OnSceneUnloaded>(this);
  }
}

bool LoadingManager::IsContentScene(const engine::Scene& scene) const {
  return &scene != _scenes.KeepAcrossLoadsScene() && scene.Name() != POOL_SCENE;
}

void LoadingManager::Initialize() {
  _activeScenes.clear();
  for (size_t i = 0; i < _scenes.SceneCount(); ++i) {
    engine::Scene* scene = _scenes.GetSceneAt(i);
    if (scene && IsContentScene(*scene)) _activeScenes.push_back(scene->Name());
  }
  if (!_listening) {
    _scenes.SceneLoaded.Add<&LoadingManager::OnSceneLoaded>(this);
    _scenes.SceneUnloaded.Add<&LoadingManager::OnSceneUnloaded>(this);
    _listening = true;
  }
}

void LoadingManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
  // During a switch LoadScene records the name itself, so the event is ignored.
  if (_switching || !IsContentScene(scene)) return;
  // A single-mode load replaced everything that was loaded.
  if (mode == engine::LoadSceneMode::Single) _activeScenes.clear();
  if (!IsRecorded(scene.Name())) _activeScenes.push_back(scene.Name());
}

void LoadingManager::OnSceneUnloaded(engine::Scene& scene) {
  if (!_switching) std::erase(_activeScenes, scene.Name());
}

bool LoadingManager::IsRecorded(std::string_view name) const {
  return std::find(_activeScenes.begin(), _activeScenes.end(), name) != _activeScenes.end();
}

bool LoadingManager::Loading(std::string_view name) {
  if (_switching) {
    engine::Log::Warning("A scene switch is already running; '" + std::string(name) + "' is not loaded");
    return false;
  }
  // Set before the routine starts, so a second request is refused from the first step on.
  _switching = true;
  _switch = _routines.Start(Switch(std::string(name)));
  return true;
}

engine::Routine LoadingManager::Switch(std::string name) {
  // A copy, because the loads and unloads below change _activeScenes. Taken before the loading
  // scene is recorded, so that scene stays up while the others leave. When the target is itself
  // active, it is unloaded here and then loaded afresh.
  const std::vector<std::string> leaving = _activeScenes;
  co_await LoadScene(LOADING_SCENE);
  for (const std::string& scene : leaving) co_await UnloadScene(scene);
  bool loaded = false;
  co_await LoadScene(name, &loaded);
  // The main scene is the fallback, so its own failure is not retried.
  if (!loaded && name != MAIN_SCENE) {
    engine::Log::Error("Scene '" + name + "' could not be loaded; back to the menus");
    name = MAIN_SCENE;
    co_await LoadScene(name, &loaded);
  }
  if (engine::Scene* target = loaded ? _scenes.GetSceneByName(name) : nullptr) _scenes.SetActiveScene(*target);
  co_await UnloadScene(LOADING_SCENE);
  ++_switchCount;
  _switching = false;
}

engine::Routine LoadingManager::LoadScene(std::string name, bool* loaded) {
  if (!IsRecorded(name)) {
    engine::AsyncOperationPtr op = _scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    // The wait is built in its own statement: GCC 12 destroys a temporary with a
    // destructor inside a co_await expression twice, which here released the
    // operation one reference too many (found by the sanitizer build).
    engine::WaitAwaiter loadDone = engine::Wait::Until([op] { return op->IsDone(); });
    co_await loadDone;
    if (op->Succeeded()) _activeScenes.push_back(name);
  }
  // True also when the scene was already recorded and nothing had to be loaded.
  if (loaded) *loaded = IsRecorded(name);
}

engine::Routine LoadingManager::UnloadScene(std::string name) {
  if (!IsRecorded(name)) co_return;
  // Without an operation there is nothing to wait for, and the name is dropped from the list all
  // the same.
  if (engine::AsyncOperationPtr op = _scenes.UnloadSceneAsync(name)) {
    engine::WaitAwaiter unloadDone = engine::Wait::Until([op] { return op->IsDone(); });  // see LoadScene
    co_await unloadDone;
  }
  std::erase(_activeScenes, name);
}

}  // namespace Kelvash::Loading
