/*
 * An act stamps the time, starts updates and holds the ability off; OnUpdate then polls the clock
 * until it can release the hold and stop the updates.
 */
#include "framework/unit_framework/CooldownComponent.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/time_management/UpdatableExtensions.h"

namespace Torvane::UnitFramework {

// The scheduler keeps a plain pointer while a cooldown runs.
CooldownComponent::~CooldownComponent() { TimeManagement::DisableUpdates(this); }

void CooldownComponent::Awake() {
  _ability = GetComponent<IActAbility>();
  if (!_ability) throw std::runtime_error("CooldownComponent on " + Name() + " needs an acting ability on the same object");
}

void CooldownComponent::OnEnable() {
  if (_ability) _ability->Acted().Add<&CooldownComponent::OnActed>(this);
}

void CooldownComponent::OnDisable() {
  if (_ability) _ability->Acted().Remove<&CooldownComponent::OnActed>(this);
}

void CooldownComponent::OnActed(IActAbility*) {
  _lastAct = engine::Time::TimeSinceStart();
  TimeManagement::EnableUpdates(this);
  _ability->AddDeactivator(this);
}

void CooldownComponent::OnUpdate() {
  // The end itself still counts as cooling down: with an act at 10 and a cooldown of 2, the hold
  // stays at 12 and goes at the first update after it. The cooldown is read on each update, so
  // SetCooldown also affects one already running.
  if (engine::Time::TimeSinceStart() <= _lastAct + _cooldown) return;
  _ability->RemoveDeactivator(this);
  TimeManagement::DisableUpdates(this);
}

}  // namespace Torvane::UnitFramework
