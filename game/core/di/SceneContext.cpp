/*
 * Gives a scene its own service scope. Awake lists the context and waits for the load
 * announcement; Build then creates the scope below the project's, runs the named installers,
 * injects the scene's components, starts the services and hooks the frame tick. The file-local
 * list of awake contexts is what Of searches, and OnDestroy takes the context out of it before
 * shutting the scope down.
 */
#include "game/core/di/SceneContext.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/di/InstallerRegistry.h"
#include "game/core/di/ProjectContext.h"

namespace Kelvash::Core {

namespace {
std::vector<SceneContext*>& Live() {
  static std::vector<SceneContext*> contexts;
  return contexts;
}
}  // namespace

SceneContext* SceneContext::Of(const engine::Scene* scene) {
  // Contexts are checked in the order they awoke, so if a scene holds two, the earlier one is
  // returned.
  for (SceneContext* c : Live())
    if (c->GetGameObject().GetScene() == scene) return c;
  return nullptr;
}

void SceneContext::Awake() {
  Live().push_back(this);
  _engine = GetEngine();
  // Without an engine nothing is listened to, and the scope comes only from a direct call to
  // Build.
  if (!_engine) return;
  // Scene files are built whole before the load is announced; wait for it so that
  // every object of the scene exists when the services are handed out.
  _engine->Scenes().SceneLoaded.Add<&SceneContext::OnSceneLoaded>(this);
  _listening = true;
}

void SceneContext::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  // Loads of other scenes are announced here too and must not trigger this context's build.
  if (&scene != GetGameObject().GetScene()) return;
  Build();
}

void SceneContext::Build() {
  // A direct Build may come before the announcement; this check and dropping the listener keep the
  // scope from being built twice.
  if (_scope) return;
  if (_listening) {
    _engine->Scenes().SceneLoaded.Remove<&SceneContext::OnSceneLoaded>(this);
    _listening = false;
  }
  ProjectContext* project = _project;
  engine::Scene* scene = GetGameObject().GetScene();
  _scope = std::make_unique<ServiceScope>(scene ? scene->Name() : Name(), project ? &project->Scope() : nullptr);
  for (const std::string& name : _installerNames) {
    const InstallerRegistry::InstallFn* install = project ? project->Installers().Find(name) : nullptr;
    if (!install) {
      engine::Log::Error("Installer '" + name + "' is not known to this game", this);
      continue;
    }
    // A throwing installer is logged and the next one still runs; whatever it bound before the
    // throw stays in the scope.
    try {
      (*install)(*_scope);
    } catch (...) {
      engine::Log::CurrentException(this);
    }
  }
  // Injection comes before Start, so Inject can resolve services but their Initialize hooks have
  // not run yet.
  InjectScene();
  _scope->Start();
  if (!_engine) _engine = GetEngine();
  if (_engine) _tickHook = _engine->AddHook(engine::FramePhase::Update, [this] { _scope->Tick(); });
}

void SceneContext::InjectScene() {
  engine::Scene* scene = GetGameObject().GetScene();
  if (!scene) return;
  std::vector<IInjectable*> targets;
  for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren<IInjectable>(targets, true);
  for (IInjectable* target : targets) {
    try {
      target->Inject(*_scope);
    } catch (...) {
      engine::Log::CurrentException(this);
    }
  }
}

void SceneContext::OnDestroy() {
  std::erase(Live(), this);
  if (_listening && _engine) _engine->Scenes().SceneLoaded.Remove<&SceneContext::OnSceneLoaded>(this);
  // The hook's lambda uses this context and its scope, so it goes before the scope is disposed.
  if (_tickHook && _engine) _engine->RemoveHook(_tickHook);
  if (_scope) _scope->Dispose();
}

void RegisterSceneContext(engine::ComponentRegistry& registry, ProjectContext& project) {
  registry.Register<SceneContext>("SceneContext", [&project](SceneContext& c, const engine::FieldReader& f) {
    std::vector<std::string> names;
    f.Read("installers", names);
    for (const std::string& name : names)
      if (!project.Installers().Find(name)) f.Fail("installers", "unknown installer '" + name + "'");
    c.SetInstallers(std::move(names));
    c.SetProject(&project);
  });
}

}  // namespace Kelvash::Core
