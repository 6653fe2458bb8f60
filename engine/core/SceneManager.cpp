/*
 * Owns the scenes and takes them through loading, activation and unloading. LoadScene does the
 * whole job at once: resolve, unload the others in Single mode, build, mark as loaded, activate if
 * needed, announce. The asynchronous calls start routines that wait a frame and then use the same
 * immediate methods. Unloading destroys the roots, announces the scene, then removes it and picks
 * another active one if needed. The keep scene is passed over by Single loads and cannot be made
 * active.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::string SceneNameFromPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The path and operation are taken by value because the coroutine outlives the call that started
// it; a reference could dangle after the first wait.
Routine LoadLater(SceneManager* manager, std::string path, LoadSceneMode mode, AsyncOperationPtr op) {
  co_await Wait::NextFrame();
  op->SetProgress(0.5f);
  try {
    manager->LoadScene(path, mode);
  } catch (...) {
    // A broken scene file ends the run in the executable (a FatalError); anything else is logged.
    Log::CurrentException();
    op->Complete(false);
    co_return;
  }
  op->Complete(true);
}

// The scene is looked up again by handle, since it may be unloaded during the wait and a pointer
// would dangle. Handles count up and are not reused; if none matches, the operation completes
// unsuccessfully.
Routine UnloadLater(SceneManager* manager, int handle, AsyncOperationPtr op) {
  co_await Wait::NextFrame();
  for (size_t i = 0; i < manager->SceneCount(); ++i) {
    Scene* scene = manager->GetSceneAt(i);
    if (scene->Handle() == handle) {
      manager->UnloadScene(*scene);
      op->Complete(true);
      co_return;
    }
  }
  op->Complete(false);
}
}  // namespace

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() { UnloadAll(); }

Scene& SceneManager::AddScene(std::string name, std::string path) {
  _scenes.push_back(std::make_unique<Scene>(std::move(name), std::move(path), _nextHandle++));
  _scenes.back()->_engine = &_engine;
  return *_scenes.back();
}

Scene& SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  if (!_builder) throw std::runtime_error("No scene builder is installed");
  // Resolving comes before any unloading, so an unknown name throws with the current scenes
  // untouched.
  std::string path = _builder->Resolve(nameOrPath);
  if (path.empty()) throw std::runtime_error("Scene '" + std::string(nameOrPath) + "' was not found");
  if (mode == LoadSceneMode::Single) {
    // Runs from the back because UnloadScene erases from this list; going forward would skip the
    // scene that slides into the freed index.
    for (size_t i = _scenes.size(); i-- > 0;)
      if (_scenes[i].get() != _keep) UnloadScene(*_scenes[i]);
  }
  Scene& scene = AddScene(SceneNameFromPath(path), path);
  try {
    _builder->Build(scene, path);
  } catch (...) {
    // Destroys whatever was built before the error. Subscribers hear SceneUnloaded for this scene
    // without a SceneLoaded, and in Single mode the earlier scenes are already gone.
    UnloadScene(scene);
    throw;
  }
  // Must precede SetActiveScene, which refuses a scene that has roots but is not marked as loaded.
  scene._isLoaded = true;
  if (!_active || mode == LoadSceneMode::Single) SetActiveScene(scene);
  SceneLoaded.Invoke(scene, mode);
  return scene;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  std::string path = _builder ? _builder->Resolve(nameOrPath) : std::string();
  if (path.empty()) {
    Log::Error("Scene '" + std::string(nameOrPath) + "' couldn't be loaded: it is not in the content");
    op->Complete(false);
    return op;
  }
  _engine.Routines().Start(LoadLater(this, path, mode, op));
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene& scene) {
  if (!IsLoaded(&scene)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  _engine.Routines().Start(UnloadLater(this, scene.Handle(), op));
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  Scene* scene = GetSceneByName(name);
  return scene ? UnloadSceneAsync(*scene) : nullptr;
}

void SceneManager::UnloadScene(Scene& scene) {
  // Cleared first, so that while hooks run IsLoaded is false and a second asynchronous unload of
  // this scene is refused.
  scene._isLoaded = false;
  // Roots go one by one; a root's hooks may destroy other roots, so re-read.
  while (!scene._roots.empty()) _engine.DestroyImmediate(scene._roots.back().get());
  SceneUnloaded.Invoke(scene);
  // A handler may make objects into the going scene (at shut-down, a pool made to
  // take copies back lands in the keep scene being unloaded): they go the same way,
  // their destroy hooks called, instead of being freed with the scene unheard.
  while (!scene._roots.empty()) _engine.DestroyImmediate(scene._roots.back().get());
  RemoveScene(scene);
}

void SceneManager::RemoveScene(Scene& scene) {
  bool wasActive = _active == &scene;
  if (_keep == &scene) _keep = nullptr;
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == _scenes.end()) return;
  // Holds the scene until this function returns, so it still exists while ActiveSceneChanged
  // handlers run. They receive a null previous scene, because _active is cleared first.
  std::unique_ptr<Scene> doomed = std::move(*it);
  _scenes.erase(it);
  if (wasActive) {
    _active = nullptr;
    PickActiveAfterRemoval();
  }
}

// Takes the earliest added scene that is loaded. If there is none, _active stays null until a
// scene is activated, for example by SceneForNewObjects.
void SceneManager::PickActiveAfterRemoval() {
  for (auto& s : _scenes)
    if (s.get() != _keep && s->_isLoaded) {
      SetActiveScene(*s);
      return;
    }
}

Scene& SceneManager::CreateScene(std::string_view name) {
  if (Scene* existing = GetSceneByName(name)) {
    Log::Error("A scene named '" + std::string(name) + "' is already loaded");
    return *existing;
  }
  Scene& scene = AddScene(std::string(name), {});
  scene._isLoaded = true;
  return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!IsLoaded(&scene) && !scene._roots.empty()) return false;
  if (&scene == _keep) return false;
  if (_active == &scene) return true;
  Scene* previous = _active;
  _active = &scene;
  ActiveSceneChanged.Invoke(previous, scene);
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : _scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

bool SceneManager::IsLoaded(const Scene* scene) const {
  // The address is compared with the list before _isLoaded is read, so a pointer to a scene
  // already removed is not dereferenced.
  return scene && std::any_of(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; }) &&
         scene->_isLoaded;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
  if (object.Parent()) {
    Log::Error("Only root objects can be moved to another scene", &object);
    return;
  }
  if (object.GetScene() == &scene) return;
  std::unique_ptr<GameObject> owned = object.Detach();
  if (!owned) return;
  scene.AddRoot(std::move(owned));
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (!_keep) {
    _keep = &AddScene(kKeepAcrossLoadsName, {});
    _keep->_isLoaded = true;
  }
  // Passes the root because MoveGameObjectToScene refuses an object that has a parent.
  MoveGameObjectToScene(object.Root(), *_keep);
}

Scene& SceneManager::SceneForNewObjects() {
  if (_active) return *_active;
  Scene& scene = CreateScene("Untitled");
  SetActiveScene(scene);
  return scene;
}

void SceneManager::UnloadAll() {
  while (!_scenes.empty()) UnloadScene(*_scenes.back());
}

}  // namespace engine
