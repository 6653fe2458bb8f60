#pragma once
// What every ability offers whoever holds it: whether it is active, its activation
// events, and deactivators. An ability is active exactly when no deactivator holds
// it off; a deactivator is any engine object, counted once by its instance id.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/lifetime_management/ILifetime.h"

namespace Torvane::UnitFramework {

class IAbilityBase : public virtual LifetimeManagement::ILifetime {
  TORVANE_LIFETIME_INTERFACE(IAbilityBase)
 public:
  virtual engine::Event<IAbilityBase*>& Activated() = 0;
  virtual engine::Event<IAbilityBase*>& Deactivated() = 0;
  virtual bool IsActive() const = 0;
  virtual void AddDeactivator(const engine::Object* holder) = 0;
  virtual void RemoveDeactivator(const engine::Object* holder) = 0;
};

}  // namespace Torvane::UnitFramework
