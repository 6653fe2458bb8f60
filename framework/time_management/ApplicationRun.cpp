#include "framework/time_management/ApplicationRun.h"

#include "engine/core/Engine.h"

namespace Torvane::TimeManagement {

bool ApplicationRun::BeginIfNew() {
  engine::Engine* current = engine::Engine::Current();
  if (!current) return false;
  if (current == _engine && !_alive.expired()) return false;
  auto token = std::make_shared<char>(0);
  _engine = current;
  _alive = token;
  _quitting = false;
  current->ApplicationQuitting.Add(
      engine::Delegate<void()>::FromLambda(this, "", [this, token] {
        // An older engine quitting late must not stop the one followed now.
        if (_alive.lock().get() == token.get()) _quitting = true;
      }));
  return true;
}

}  // namespace Torvane::TimeManagement
