#pragma once
#include "framework/unit_framework/IAbilityBase.h"

namespace Torvane::UnitFramework {

/// An ability the passive system calls once per frame while it is active.
class IPassiveAbility : public virtual IAbilityBase {
  TORVANE_LIFETIME_INTERFACE(IPassiveAbility, IAbilityBase)
 public:
  virtual void PassiveAct() = 0;
};

/// An ability that runs only while at least one activator holds it on.
class IActiveAbility : public virtual IAbilityBase {
  TORVANE_LIFETIME_INTERFACE(IActiveAbility, IAbilityBase)
};

/// An ability that announces each act (a cooldown listens to it).
class IActAbility : public virtual IAbilityBase {
  TORVANE_LIFETIME_INTERFACE(IActAbility, IAbilityBase)
 public:
  virtual engine::Event<IActAbility*>& Acted() = 0;
};

}  // namespace Torvane::UnitFramework
