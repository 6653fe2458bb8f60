/*
 * Each step is guarded by a flag, so a repeated call falls through, and the registry is told only
 * once the step has finished and its flag is set.
 */
#include "framework/lifetime_management/LifetimeComponent.h"

#include "framework/lifetime_management/Lifetime.h"

namespace Torvane::LifetimeManagement {

void LifetimeComponent::ForceConstruct() {
  if (_isLifetimeConstructed) return;
  Construct();
  _isLifetimeConstructed = true;
}

void LifetimeComponent::Pick() {
  ForceConstruct();
  if (_isLifetimeInitialized) return;
  Initialize();
  _isLifetimeInitialized = true;
  Lifetime::OnInitialized(this);
}

void LifetimeComponent::Release() {
  if (!_isLifetimeInitialized) return;
  Dispose();
  _isLifetimeInitialized = false;
  Lifetime::OnDisposed(this);
}

void LifetimeComponent::Awake() { ForceConstruct(); }

void LifetimeComponent::Start() { Pick(); }

void LifetimeComponent::OnDestroy() {
  // Disposes a component that is still initialized, so the registry hears OnDisposed before
  // OnDestroyed.
  Release();
  Destroy();
  Lifetime::OnDestroyed(this);
}

}  // namespace Torvane::LifetimeManagement
