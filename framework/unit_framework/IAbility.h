#pragma once
#include "engine/core/Component.h"
#include "framework/unit_framework/IAbilityBase.h"

namespace Torvane::UnitFramework {

/// The steps a unit of class U drives on each of its abilities.
template <class U>
class IAbility : public virtual IAbilityBase {
  TORVANE_LIFETIME_INTERFACE(IAbility, IAbilityBase)
 public:
  virtual void AbilityConstruct(U* unit) = 0;
  virtual void AbilityInitialize(U* unit) = 0;
  virtual void AbilityDispose(U* unit) = 0;
  /// Drops the unit (a pool copy about to go back to the pool).
  virtual void ClearUnit() = 0;
  /// The scene component that is this ability.
  virtual engine::Component& AbilityComponent() = 0;
};

}  // namespace Torvane::UnitFramework
