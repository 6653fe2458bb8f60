#include "game/core/di/ServiceScope.h"

#include "engine/core/Log.h"

namespace Kelvash::Core {

ServiceScope::ServiceScope(std::string name, ServiceScope* parent) : _name(std::move(name)), _parent(parent) {}

ServiceScope::~ServiceScope() { Dispose(); }

void ServiceScope::Start() {
  if (_started || _disposed) return;
  _started = true;
  for (IInitializable* s : _initializables) {
    try {
      s->Initialize();
    } catch (...) {
      engine::Log::CurrentException();
    }
  }
}

void ServiceScope::Tick() {
  if (!_started || _disposed) return;
  // Index walk: a tick may not bind services, but keep it safe if one does.
  for (size_t i = 0; i < _tickables.size(); ++i) {
    try {
      _tickables[i]->Tick();
    } catch (...) {
      engine::Log::CurrentException();
    }
  }
}

void ServiceScope::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_started) {
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it) {
      try {
        (*it)->Dispose();
      } catch (...) {
        engine::Log::CurrentException();
      }
    }
  }
  _tickables.clear();
  _initializables.clear();
  _disposables.clear();
  _bindings.clear();
  // Released in reverse binding order: later services may hold on to earlier ones.
  while (!_owned.empty()) _owned.pop_back();
}

}  // namespace Kelvash::Core
