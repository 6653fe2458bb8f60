#pragma once
// Gives every activator-driven ability (IActiveAbility) an ActiveComponent on its
// object as it is initialized, so that it runs only while an activator holds it on.
#include <unordered_map>

#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "framework/lifetime_management/LifetimeComponent.h"
#include "framework/time_management/ApplicationRun.h"
#include "framework/unit_framework/ActiveComponent.h"
#include "framework/unit_framework/IPassiveAbility.h"

namespace Torvane::UnitFramework {

class ActiveAbilitySystem final : public LifetimeManagement::LifetimeComponent,
                                  public LifetimeManagement::ILifetimePerceiver<IActiveAbility> {
  TORVANE_LIFETIME_CLASS(ActiveAbilitySystem, LifetimeManagement::LifetimeComponent,
                         LifetimeManagement::ILifetimePerceiver<IActiveAbility>)

 public:
  ~ActiveAbilitySystem() override;

  /// Start-up: makes the system (once) and logs "Active ability system initialized".
  static void CreateInstance();
  /// The system, made on demand while running; null otherwise.
  static ActiveAbilitySystem* Instance();

  static void AddActivator(IActiveAbility* ability, const engine::Object* activator);
  static bool RemoveActivator(IActiveAbility* ability, const engine::Object* activator);

  void OnInitialized(IActiveAbility* ability) override;
  void OnDisposed(IActiveAbility* ability) override;

 protected:
  void Dispose() override;

 private:
  struct Statics {
    TimeManagement::ApplicationRun run;
    ActiveAbilitySystem* instance = nullptr;
    bool isRunning = false;
  };
  static Statics& State();
  ActiveComponent* ComponentFor(IActiveAbility* ability);

  std::unordered_map<IActiveAbility*, ActiveComponent*> _activeComponents;
};

}  // namespace Torvane::UnitFramework
