#include "game/core/di/ServiceScope.h"

#include "engine/core/Log.h"

namespace Kelvash::Core {

ServiceScope::ServiceScope(std::string name, ServiceScope* parent) : _name(std::move(name)), _parent(parent) {}

ServiceScope::~ServiceScope() { Dispose(); }

void ServiceScope::Start() {
  if (_started || _disposed) return;
  _started = true;
  for (size_t i = 0; i < _starts.size(); ++i) {
    try {
      _starts[i]();
    } catch (...) {
      engine::Log::CurrentException();
    }
  }
}

void ServiceScope::Tick() {
  if (!_started || _disposed) return;
  // Index walk: a tick may not bind services, but keep it safe if one does.
  for (size_t i = 0; i < _ticks.size(); ++i) {
    try {
      _ticks[i]();
    } catch (...) {
      engine::Log::CurrentException();
    }
  }
}

void ServiceScope::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_started) {
    for (auto it = _disposes.rbegin(); it != _disposes.rend(); ++it) {
      try {
        (*it)();
      } catch (...) {
        engine::Log::CurrentException();
      }
    }
  }
  _ticks.clear();
  _starts.clear();
  _disposes.clear();
  _bindings.clear();
  // Released in reverse binding order: later services may hold on to earlier ones.
  while (!_owned.empty()) _owned.pop_back();
}

}  // namespace Kelvash::Core
