#pragma once
// The service scope of one scene. Placed in a scene file with the installers that
// bind its services:
//
//   { "name": "Context", "components": [{ "type": "SceneContext", "installers": ["LevelInstaller"] }] }
//
// When its scene has loaded it builds the scope below the application scope, hands
// it to every IInjectable component of the scene, and starts the services; they tick
// every frame and shut down when the scene goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/di/ServiceScope.h"

namespace engine {
class ComponentRegistry;
class Engine;
}

namespace Kelvash::Core {

class InstallerRegistry;
class ProjectContext;

class SceneContext final : public engine::Component {
 public:
  void SetInstallers(std::vector<std::string> names) { _installerNames = std::move(names); }
  /// The application scope this scene's scope hangs below, and whose installers it names.
  void SetProject(ProjectContext* project) { _project = project; }
  ProjectContext* Project() const { return _project; }
  const std::vector<std::string>& Installers() const { return _installerNames; }

  /// The scene's scope, or null until its scene has loaded.
  ServiceScope* Scope() const { return _scope.get(); }
  /// Builds, injects and starts now (for objects made at run time and for tests).
  void Build();

  /// The context of the scene an object belongs to, or null.
  static SceneContext* Of(const engine::Scene* scene);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void InjectScene();

  std::vector<std::string> _installerNames;
  ProjectContext* _project = nullptr;
  std::unique_ptr<ServiceScope> _scope;
  // The engine of this context's scene: its load announcement and frame ticks.
  engine::Engine* _engine = nullptr;
  int _tickHook = 0;
  bool _listening = false;
};

/// Registers "SceneContext": every loaded context hangs below `project`, and its
/// installer names are checked against the project's installers at load.
void RegisterSceneContext(engine::ComponentRegistry& registry, ProjectContext& project);

}  // namespace Kelvash::Core
