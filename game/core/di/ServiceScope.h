#pragma once
// A scope of services: the application scope for the whole run, and one scope per
// loaded scene below it. Services are bound in order, one instance each; binding
// order is start-up order. Resolving looks in this scope, then in the parents.
//
//   scope.Bind<SaveManager>(store);                  // owned, hooks detected
//   scope.BindInstance<SkinsConfig>(skinsConfig);    // a ready-made settings record
//   auto& save = scope.Resolve<SaveManager>();
//
// This is hand-written wiring rather than a reflective container: constructors get
// their dependencies from the installer that binds them. A service takes part in
// the scope's hooks through IInitializable / ITickable / IDisposable, or simply by
// having public Initialize() / Tick() / Dispose() operations.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/di/ContainerHooks.h"

namespace Kelvash::Core {

class ServiceScope {
 public:
  explicit ServiceScope(std::string name, ServiceScope* parent = nullptr);
  ~ServiceScope();
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  const std::string& Name() const { return _name; }
  ServiceScope* Parent() const { return _parent; }

  /// Creates and owns a T, bound as T and as each of `Interfaces`.
  template <class T, class... Interfaces, class... Args>
  T& Bind(Args&&... args) {
    auto owned = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    _owned.push_back(owned);
    Register<T, Interfaces...>(ref);
    return ref;
  }
  /// Binds an instance that lives elsewhere (settings records, engine services).
  template <class T, class... Interfaces>
  T& BindInstance(T& instance) {
    Register<T, Interfaces...>(instance);
    return instance;
  }

  /// The bound T here or in a parent scope, or null.
  template <class T>
  T* TryResolve() const {
    for (const ServiceScope* s = this; s; s = s->_parent) {
      auto it = s->_bindings.find(std::type_index(typeid(T)));
      if (it != s->_bindings.end()) return static_cast<T*>(it->second);
    }
    return nullptr;
  }
  /// The bound T; throws std::logic_error naming the type when nothing is bound.
  template <class T>
  T& Resolve() const {
    if (T* t = TryResolve<T>()) return *t;
    throw std::logic_error(std::string("No service of type ") + typeid(T).name() + " in scope " + _name);
  }

  /// Runs the start-up hooks in binding order (once).
  void Start();
  /// Runs the per-frame hooks in binding order.
  void Tick();
  /// Runs the shut-down hooks in reverse binding order (once), then releases the services.
  void Dispose();
  bool Started() const { return _started; }
  bool Disposed() const { return _disposed; }

 private:
  template <class T, class... Interfaces>
  void Register(T& instance) {
    _bindings[std::type_index(typeid(T))] = &instance;
    (Alias<Interfaces>(static_cast<Interfaces&>(instance)), ...);
    if constexpr (requires { instance.Initialize(); }) _starts.push_back([&instance] { instance.Initialize(); });
    if constexpr (requires { instance.Tick(); }) _ticks.push_back([&instance] { instance.Tick(); });
    if constexpr (requires { instance.Dispose(); }) _disposes.push_back([&instance] { instance.Dispose(); });
  }
  template <class I>
  void Alias(I& as) {
    _bindings[std::type_index(typeid(I))] = &as;
  }

  std::string _name;
  ServiceScope* _parent;
  std::unordered_map<std::type_index, void*> _bindings;
  std::vector<std::shared_ptr<void>> _owned;
  // Filled at bind time only; calling them allocates nothing.
  std::vector<std::function<void()>> _starts;
  std::vector<std::function<void()>> _ticks;
  std::vector<std::function<void()>> _disposes;
  bool _started = false;
  bool _disposed = false;
};

}  // namespace Kelvash::Core
