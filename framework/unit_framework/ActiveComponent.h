#pragma once
// Holds an activator-driven ability off while nothing holds it on: it is a
// deactivator of its ability exactly while its activator list is empty.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/lifetime_management/ILifetimeObserver.h"
#include "framework/unit_framework/IPassiveAbility.h"

namespace Torvane::UnitFramework {

class ActiveComponent final : public engine::Component, public LifetimeManagement::ILifetimeObserver<IActiveAbility> {
 public:
  engine::Event<ActiveComponent*, const engine::Object*> ActivatorAdded;
  engine::Event<ActiveComponent*, const engine::Object*> ActivatorRemoved;

  IActiveAbility* Ability() const { return _ability; }
  /// Follows the ability (hearing at once if it is initialized already).
  void Bind(IActiveAbility* ability);
  void AddActivator(const engine::Object* activator);
  bool RemoveActivator(const engine::Object* activator);
  size_t ActivatorCount() const { return _activators.size(); }

  void OnInitialized(IActiveAbility* ability) override;
  void OnDisposed(IActiveAbility* ability) override;

 protected:
  void OnDestroy() override;

 private:
  void UpdateHold();

  IActiveAbility* _ability = nullptr;
  std::vector<int32_t> _activators;
};

}  // namespace Torvane::UnitFramework
