/*
 * Binds an ActiveComponent to activator-driven abilities and routes activators to it. The static
 * calls go through Instance(), which makes the system on demand, then through ComponentFor, which
 * finds or adds the bound component. The instance pointer and running flag live in shared statics
 * that are reset when a new application run begins. Dispose clears the flag, and from then on
 * Instance() gives null instead of making a replacement.
 */
#include "framework/unit_framework/ActiveAbilitySystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/lifetime_management/LifetimeType.h"

namespace Torvane::UnitFramework {

// Clears the shared pointer only if it still names this object, so a system destroyed late cannot
// wipe out a newer one.
ActiveAbilitySystem::~ActiveAbilitySystem() {
  Statics& s = State();
  if (s.instance == this) s.instance = nullptr;
}

ActiveAbilitySystem::Statics& ActiveAbilitySystem::State() {
  static Statics s;
  if (s.run.BeginIfNew()) {
    s.instance = nullptr;
    s.isRunning = false;
  }
  return s;
}

void ActiveAbilitySystem::CreateInstance() {
  Statics& s = State();
  if (s.instance || !s.run.Followed() || s.run.Quitting()) return;
  s.isRunning = true;
  engine::GameObject& object = engine::GameObject::Create("ActiveAbilitySystem");
  s.instance = &object.AddComponent<ActiveAbilitySystem>();
  if (engine::Engine* engine = s.instance->GetEngine()) engine->Scenes().DontDestroyOnLoad(object);
  engine::Log::Info("Active ability system initialized");
}

ActiveAbilitySystem* ActiveAbilitySystem::Instance() {
  Statics& s = State();
  if (!s.instance && s.isRunning && !s.run.Quitting()) {
    // If CreateInstance returns early because the run is not followed, the flag stays false and
    // the caller gets null.
    s.isRunning = false;  // CreateInstance sets it again
    CreateInstance();
  }
  return s.isRunning ? s.instance : nullptr;
}

ActiveComponent* ActiveAbilitySystem::ComponentFor(IActiveAbility* ability) {
  if (auto it = _activeComponents.find(ability); it != _activeComponents.end()) return it->second;
  auto* component = dynamic_cast<engine::Component*>(ability);
  if (!component) {
    engine::Log::Error(LifetimeManagement::TypeName(typeid(*ability)) + " is not a scene component: not supported");
    return nullptr;
  }
  // OnDisposed erases just the map entry, so after a miss the object may still carry a component
  // bound earlier; reusing it avoids a second hold on the same ability. An object can carry
  // several abilities, hence the match on Ability().
  std::vector<ActiveComponent*> existing;
  component->GetGameObject().GetComponents<ActiveComponent>(existing);
  ActiveComponent* bound = nullptr;
  for (ActiveComponent* c : existing)
    if (c->Ability() == ability) bound = c;
  if (!bound) {
    bound = &component->GetGameObject().AddComponent<ActiveComponent>();
    bound->Bind(ability);
  }
  _activeComponents[ability] = bound;
  return bound;
}

void ActiveAbilitySystem::OnInitialized(IActiveAbility* ability) { ComponentFor(ability); }

void ActiveAbilitySystem::OnDisposed(IActiveAbility* ability) { _activeComponents.erase(ability); }

void ActiveAbilitySystem::AddActivator(IActiveAbility* ability, const engine::Object* activator) {
  // A null ability is turned away before Instance() is called, so it never causes the system to be
  // made.
  ActiveAbilitySystem* system = ability ? Instance() : nullptr;
  if (ActiveComponent* component = system ? system->ComponentFor(ability) : nullptr) component->AddActivator(activator);
}

bool ActiveAbilitySystem::RemoveActivator(IActiveAbility* ability, const engine::Object* activator) {
  ActiveAbilitySystem* system = ability ? Instance() : nullptr;
  ActiveComponent* component = system ? system->ComponentFor(ability) : nullptr;
  return component && component->RemoveActivator(activator);
}

void ActiveAbilitySystem::Dispose() {
  engine::Log::Info("Destroyed " + LifetimeManagement::SimpleTypeName(typeid(*this)));
  State().isRunning = false;
}

}  // namespace Torvane::UnitFramework
