#pragma once
// The framework's single objects (scheduler, registry, pool) keep static state
// "for the application". An application here is one engine: tests and tools make
// several engines one after another in one process, and each must start from a
// clean slate. ApplicationRun tells its owner when a new engine has taken over and
// notes when the engine it follows begins to quit.
#include <memory>

namespace engine {
class Engine;
}

namespace Torvane::TimeManagement {

class ApplicationRun {
 public:
  /// True when the current engine differs from the one followed until now (or that
  /// one is gone); the owner then resets its state. Follows the current engine
  /// from then on. False when there is no engine at all.
  bool BeginIfNew();
  /// True once the followed engine has announced application quit.
  bool Quitting() const { return _quitting; }
  /// The followed engine, or null.
  engine::Engine* Followed() const { return _alive.expired() ? nullptr : _engine; }

 private:
  engine::Engine* _engine = nullptr;
  // Expires when the engine (and with it the quit subscription holding the token) dies,
  // which also tells a new engine apart from an old one at the same address.
  std::weak_ptr<void> _alive;
  bool _quitting = false;
};

}  // namespace Torvane::TimeManagement
