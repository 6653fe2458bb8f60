#pragma once
// Calls PassiveAct() on every active passive ability once per frame. It perceives
// passive abilities on its own (registry automatic perception) and follows their
// activation events.
#include <map>
#include <set>
#include <vector>

#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "framework/lifetime_management/LifetimeComponent.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/IPassiveAbility.h"

namespace Torvane::UnitFramework {

class PassiveSystem final : public LifetimeManagement::LifetimeComponent,
                            public TimeManagement::IUpdatable,
                            public LifetimeManagement::ILifetimePerceiver<IPassiveAbility> {
  TORVANE_LIFETIME_CLASS(PassiveSystem, LifetimeManagement::LifetimeComponent, TimeManagement::IUpdatable,
                         LifetimeManagement::ILifetimePerceiver<IPassiveAbility>)

 public:
  /// A "PassiveSystem" object kept across scene loads.
  static PassiveSystem& CreateInstance();

  void OnInitialized(IPassiveAbility* ability) override;
  void OnDisposed(IPassiveAbility* ability) override;
  void OnUpdate() override;

  size_t PassiveCount() const { return _passiveAbilities.size(); }
  size_t ActiveCount() const { return _activeAbilities.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Destroy() override;

 private:
  void OnAbilityActivated(IAbilityBase* ability);
  void OnAbilityDeactivated(IAbilityBase* ability);

  // Each with its engine id: at shut-down the registry is silent, so the system
  // drops its subscriptions itself, from the abilities that still exist.
  std::map<IPassiveAbility*, int32_t> _passiveAbilities;
  std::set<IPassiveAbility*> _activeAbilities;
  std::vector<IPassiveAbility*> _abilitiesList;
};

}  // namespace Torvane::UnitFramework
