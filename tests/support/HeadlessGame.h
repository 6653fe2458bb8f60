#pragma once
// The executable's start-up without a window, for end-to-end tests in-process: the
// engine over the shipped content, the game's modules registered, and behind the
// scenes either the whole composition root (store, services, every installer) or a
// bare project scope with only the fighters' level services. Steps fixed 0.02 s frames.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/di/ProjectContext.h"

namespace app {
class GameComposition;
class Modules;
}  // namespace app

namespace testing_support {

class HeadlessGame {
 public:
  /// The game's composition root on `dataDir` (the store, every service and installer),
  /// used as it is: a second run on the same folder finds the first one's save.
  explicit HeadlessGame(const std::filesystem::path& dataDir);
  /// Only a project scope with the installer the sandbox scene names; no store, no menus.
  struct SandboxServices {
    /// Binds what a test needs more into the project before it starts.
    std::function<void(Kelvash::Core::ProjectContext&)> beforeStart;
  };
  explicit HeadlessGame(const SandboxServices& sandbox);
  /// Releases the scenes, then the services, the modules and the engine; the devices are reset.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  /// A data folder named after `name` and the running test, emptied, in the temporary folder.
  static std::filesystem::path FreshDataDir(std::string_view name);

  engine::Engine& GetEngine() { return *_engine; }
  engine::AssetDatabase& Assets() { return *_assets; }
  app::Modules& Modules() { return *_modules; }
  Kelvash::Core::ProjectContext& Project();
  /// Everything logged since the game was built.
  engine::LogCapture& Logs() { return _log; }

  template <class T>
  T& Service() {
    return Project().Scope().Resolve<T>();
  }

  /// Steps `frames` frames of 0.02 s, whatever the engine was asked (a quit request does not stop them).
  void Step(int frames = 1);
  engine::Scene& LoadScene(const std::string& name);
  /// The object at `path` in the active scene, or null.
  engine::GameObject* Find(const std::string& path);
  /// The component of the object at `path` in the active scene, or null.
  template <class T>
  T* Find(const std::string& path) {
    engine::GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

 private:
  engine::LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::AssetDatabase> _assets;
  std::unique_ptr<app::Modules> _modules;
  std::unique_ptr<app::GameComposition> _composition;
  std::unique_ptr<Kelvash::Core::ProjectContext> _project;

  /// The engine, the content and the modules with `options`; the services come after.
  explicit HeadlessGame(const app::AppOptions& options);
};

}  // namespace testing_support

