/*
 * Registers a per-frame hook that advances its manager; the hook captures `this`, so the
 * destructor must remove it.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : _engine(engine) {
  _hook = _engine.AddHook(FramePhase::Tween, [this] { _manager.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

TweenSystem::~TweenSystem() { _engine.RemoveHook(_hook); }

}  // namespace engine
