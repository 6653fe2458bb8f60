#pragma once
// Base of the game's managed scene components. The component is constructed
// once (when its object is created, or by the pool), initialized before its first
// frame or when the pool hands its copy out, disposed when destroyed or taken
// back; the registry hears of every initialization and disposal. Subclasses
// override Construct / Initialize / Dispose / Destroy, never the engine hooks.
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/lifetime_management/ILifetime.h"
#include "framework/lifetime_management/ILifetimePoolable.h"
#include "framework/time_management/ISceneComponent.h"

namespace Torvane::LifetimeManagement {

class LifetimeComponent : public engine::Component,
                          public virtual ILifetime,
                          public ILifetimePoolable,
                          public virtual TimeManagement::ISceneComponent {
  TORVANE_LIFETIME_CLASS(LifetimeComponent, void, ILifetimePoolable)

 public:
  bool IsLifetimeInitialized() const override { return _isLifetimeInitialized; }
  bool IsLifetimeConstructed() const { return _isLifetimeConstructed; }
  /// The engine object id, so that subclasses can register with the scheduler.
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

  /// Constructs if not constructed yet.
  void ForceConstruct() override;
  /// Constructs if needed, then initializes if not initialized yet.
  void Pick() override;
  /// Disposes if initialized.
  void Release() override;

 protected:
  virtual void Construct() {}
  virtual void Initialize() {}
  virtual void Dispose() {}
  virtual void Destroy() {}

  void Awake() final;
  void Start() final;
  void OnDestroy() final;

 private:
  bool _isLifetimeConstructed = false;
  bool _isLifetimeInitialized = false;
};

}  // namespace Torvane::LifetimeManagement
