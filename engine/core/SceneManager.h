#pragma once
// Loaded scenes, the active scene, additive asynchronous load and unload, the
// keep-across-loads scene and empty scenes made at run time.
//
// Loads and unloads are engine routines: the work happens in the update phase of
// the frame after the request, then the notification goes out and the operation
// completes. Scene files are read by the scene builder that the asset layer installs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

/// Builds a scene's objects from a scene name or path; throws on content errors.
class SceneBuilder {
 public:
  virtual ~SceneBuilder() = default;
  /// The file a name or path refers to, or empty when there is none.
  virtual std::string Resolve(std::string_view nameOrPath) const = 0;
  virtual void Build(Scene& scene, const std::string& path) = 0;
};

class SceneManager {
 public:
  static constexpr const char* kKeepAcrossLoadsName = "DontDestroyOnLoad";

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuilder(SceneBuilder* builder) { _builder = builder; }
  SceneBuilder* Builder() const { return _builder; }

  /// Loads now; throws the builder's error. For start-up and tests.
  Scene& LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads during the next frame's update phase. An unknown name logs an error and
  /// completes the operation unsuccessfully.
  AsyncOperationPtr LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Additive);
  /// Unloads during the next frame's update phase; null if the scene is not loaded.
  AsyncOperationPtr UnloadSceneAsync(Scene& scene);
  AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  /// Unloads now: destroys its objects and announces it.
  void UnloadScene(Scene& scene);

  /// An empty loaded scene made at run time; names must be unique among loaded scenes.
  Scene& CreateScene(std::string_view name);

  Scene* GetActiveScene() const { return _active; }
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(std::string_view name) const;
  size_t SceneCount() const { return _scenes.size(); }
  Scene* GetSceneAt(size_t index) const { return index < _scenes.size() ? _scenes[index].get() : nullptr; }
  bool IsLoaded(const Scene* scene) const;

  /// Moves a root object (or the root of the given object) to another scene.
  void MoveGameObjectToScene(GameObject& object, Scene& scene);
  /// Keeps the object's root across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  Scene* KeepAcrossLoadsScene() const { return _keep; }

  /// The scene new objects go to; made on demand when nothing is loaded.
  Scene& SceneForNewObjects();

  /// Destroys every scene; the engine calls this at shut-down.
  void UnloadAll();

  Event<Scene&, LoadSceneMode> SceneLoaded;
  Event<Scene&> SceneUnloaded;
  /// (previous, next); previous may be null.
  Event<Scene*, Scene&> ActiveSceneChanged;

 private:
  Scene& AddScene(std::string name, std::string path);
  void BuildInto(Scene& scene);
  void RemoveScene(Scene& scene);
  void PickActiveAfterRemoval();

  Engine& _engine;
  SceneBuilder* _builder = nullptr;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _active = nullptr;
  Scene* _keep = nullptr;
  int _nextHandle = 1;
};

}  // namespace engine
