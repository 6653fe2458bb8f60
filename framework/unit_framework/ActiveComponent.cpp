/*
 * Activator changes and the ability's initialization all end in UpdateHold, which works out the
 * hold afresh from the activator list. Bind has to come first, since without an ability UpdateHold
 * does nothing. Activators are kept as instance ids, not pointers.
 */
#include "framework/unit_framework/ActiveComponent.h"

#include <algorithm>

#include "framework/lifetime_management/Lifetime.h"

namespace Torvane::UnitFramework {

using LifetimeManagement::Lifetime;

void ActiveComponent::Bind(IActiveAbility* ability) {
  if (_ability == ability) return;
  if (_ability) Lifetime::RemoveObserver<IActiveAbility>(_ability, this);
  _ability = ability;
  if (_ability) Lifetime::AddObserver<IActiveAbility>(_ability, this, true);
}

void ActiveComponent::AddActivator(const engine::Object* activator) {
  if (!activator) return;
  const int32_t id = activator->GetInstanceID();
  // Adds are not counted: after the same activator is added twice, one RemoveActivator empties the
  // list and the ability is held off again.
  if (std::find(_activators.begin(), _activators.end(), id) == _activators.end()) _activators.push_back(id);
  UpdateHold();
  ActivatorAdded.Invoke(this, activator);
}

bool ActiveComponent::RemoveActivator(const engine::Object* activator) {
  if (!activator) return false;
  auto it = std::find(_activators.begin(), _activators.end(), activator->GetInstanceID());
  if (it == _activators.end()) return false;
  _activators.erase(it);
  UpdateHold();
  ActivatorRemoved.Invoke(this, activator);
  return true;
}

void ActiveComponent::OnInitialized(IActiveAbility*) { UpdateHold(); }
void ActiveComponent::OnDisposed(IActiveAbility*) {}

void ActiveComponent::UpdateHold() {
  if (!_ability) return;
  if (_activators.empty())
    _ability->AddDeactivator(this);
  else
    _ability->RemoveDeactivator(this);
}

void ActiveComponent::OnDestroy() {
  if (_ability) Lifetime::RemoveObserver<IActiveAbility>(_ability, this);
  _ability = nullptr;
}

}  // namespace Torvane::UnitFramework
