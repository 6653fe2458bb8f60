#pragma once
// The hooks a service scope calls on the services bound in it: start-up once the
// scope is built, a tick every frame while it lives, shut-down when it ends.
namespace Kelvash::Core {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

class ServiceScope;

/// A scene component that wants services: called with its scene's scope after the
/// scene is built and before any component's first Start.
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(ServiceScope& scope) = 0;
};

}  // namespace Kelvash::Core
