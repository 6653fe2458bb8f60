/*
 * Tracks passive abilities from initialization to disposal and drives the active ones from
 * OnUpdate. OnInitialized records an ability and subscribes to its events, the event handlers keep
 * the active set in step, and OnUpdate walks a copy of that set. Updates run between OnEnable and
 * OnDisable.
 */
#include "framework/unit_framework/PassiveSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/lifetime_management/LifetimeType.h"
#include "framework/time_management/UpdatableExtensions.h"

namespace Torvane::UnitFramework {

namespace {
std::string TextOf(const IAbilityBase* ability) {
  auto* object = dynamic_cast<const engine::Object*>(ability);
  return (object ? object->Name() : std::string("?")) + " (" + LifetimeManagement::TypeName(typeid(*ability)) + ")";
}
}  // namespace

PassiveSystem& PassiveSystem::CreateInstance() {
  engine::GameObject& object = engine::GameObject::Create("PassiveSystem");
  PassiveSystem& system = object.AddComponent<PassiveSystem>();
  if (engine::Engine* engine = system.GetEngine()) engine->Scenes().DontDestroyOnLoad(object);
  return system;
}

void PassiveSystem::OnEnable() { TimeManagement::EnableUpdates(this); }
void PassiveSystem::OnDisable() { TimeManagement::DisableUpdates(this); }

void PassiveSystem::OnInitialized(IPassiveAbility* ability) {
  auto* object = dynamic_cast<engine::Object*>(ability);
  _passiveAbilities[ability] = object ? object->GetInstanceID() : 0;
  ability->Activated().Add<&PassiveSystem::OnAbilityActivated>(this);
  ability->Deactivated().Add<&PassiveSystem::OnAbilityDeactivated>(this);
  // An ability that is already active is entered by hand, as the system was not subscribed when it
  // became so.
  if (ability->IsActive()) OnAbilityActivated(ability);
}

void PassiveSystem::OnDisposed(IPassiveAbility* ability) {
  _passiveAbilities.erase(ability);
  _activeAbilities.erase(ability);
  ability->Activated().Remove<&PassiveSystem::OnAbilityActivated>(this);
  ability->Deactivated().Remove<&PassiveSystem::OnAbilityDeactivated>(this);
}

void PassiveSystem::Destroy() {
  for (auto [ability, id] : _passiveAbilities) {
    // The stored id is tested before the pointer is touched, because the ability may already have
    // been destroyed.
    if (!engine::Object::IsAlive(id)) continue;
    ability->Activated().Remove<&PassiveSystem::OnAbilityActivated>(this);
    ability->Deactivated().Remove<&PassiveSystem::OnAbilityDeactivated>(this);
  }
  _passiveAbilities.clear();
  _activeAbilities.clear();
}

void PassiveSystem::OnAbilityActivated(IAbilityBase* ability) {
  // IAbilityBase is a virtual base, so a static_cast down to IPassiveAbility would not compile.
  auto* passive = dynamic_cast<IPassiveAbility*>(ability);
  if (!_activeAbilities.insert(passive).second) engine::Log::Error("Doubled activation on " + TextOf(ability));
}

void PassiveSystem::OnAbilityDeactivated(IAbilityBase* ability) {
  auto* passive = dynamic_cast<IPassiveAbility*>(ability);
  if (_activeAbilities.erase(passive) == 0) engine::Log::Error("Deactivation without activation on " + TextOf(ability));
}

void PassiveSystem::OnUpdate() {
  // A snapshot: an act may switch abilities on or off.
  _abilitiesList.assign(_activeAbilities.begin(), _activeAbilities.end());
  for (IPassiveAbility* ability : _abilitiesList) {
    // Skips abilities switched off or disposed earlier in the same pass. If A's act switches B off
    // and C on, B is passed over although it is in the snapshot, and C waits for the next update.
    if (!_activeAbilities.count(ability)) continue;
    // Caught per ability, so one that throws is logged and the rest still act in this frame.
    try {
      ability->PassiveAct();
    } catch (...) {
      engine::Log::CurrentException(dynamic_cast<const engine::Object*>(ability));
    }
  }
}

}  // namespace Torvane::UnitFramework
