#pragma once
// The application scope and the installers known to the game. One per run, made by
// the executable's composition root; scene contexts hang their scopes below it.
// The scope holds the engine it was made with, its SceneManager and RoutineScheduler.
#include "game/core/di/InstallerRegistry.h"
#include "game/core/di/ServiceScope.h"

namespace engine {
class Engine;
}

namespace Kelvash::Core {

class ProjectContext {
 public:
  explicit ProjectContext(engine::Engine& engine);
  ~ProjectContext();
  ProjectContext(const ProjectContext&) = delete;
  ProjectContext& operator=(const ProjectContext&) = delete;

  ServiceScope& Scope() { return _scope; }
  InstallerRegistry& Installers() { return _installers; }
  engine::Engine& Engine() { return _engine; }

  /// Runs the application services' start-up hooks and ticks them every frame from now on.
  void Start();

 private:
  engine::Engine& _engine;
  ServiceScope _scope;
  InstallerRegistry _installers;
  int _tickHook = 0;
};

}  // namespace Kelvash::Core
