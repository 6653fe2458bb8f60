#include "game/core/di/ProjectContext.h"

#include "engine/core/Engine.h"

namespace Kelvash::Core {

ProjectContext::ProjectContext(engine::Engine& engine) : _engine(engine), _scope("Project") {
  // The engine the game runs on, first: installers hand its scenes and routines to
  // the services they build.
  _scope.BindInstance(engine);
  _scope.BindInstance(engine.Scenes());
  _scope.BindInstance(engine.Routines());
}

ProjectContext::~ProjectContext() {
  if (_tickHook) _engine.RemoveHook(_tickHook);
  _scope.Dispose();
}

void ProjectContext::Start() {
  _scope.Start();
  if (!_tickHook) _tickHook = _engine.AddHook(engine::FramePhase::Update, [this] { _scope.Tick(); });
}

}  // namespace Kelvash::Core
