/*
 * Borrows a pooled bar widget while the ability is active and hands it back when it stops.
 * Construct caches the health ability and the template's scale; OnActivated takes the widget,
 * parents it to the dynamic canvas and binds it through HealthBar::Init, and OnDeactivated undoes
 * this in reverse. The killed event and the game-end event both end in AddDeactivator. Event
 * handlers are registered with this object as receiver, so each registration is paired with a
 * removal.
 */
#include "game/character/ability/HealthBarAbility.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/HealthBar.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/shell/DynamicCanvas.h"

using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Character::Ability::PlayerAbility;
using Torvane::LifetimeManagement::LifetimePool;

engine::Transform* HealthBarAbility::HpBarPoint() const { return _hpBarPoint ? _hpBarPoint : &GetTransform(); }

HealthBar* HealthBarAbility::Bar() const {
  engine::GameObject* object = _hpBarObject.Get();
  return object ? object->GetComponent<HealthBar>() : nullptr;
}

void HealthBarAbility::Construct() {
  _health = GetAbility<HealthAbility>();
  if (HealthAbility* health = _health.Get()) health->Killed.Add<&HealthBarAbility::OnKilled>(this);
  if (_hpBarTemplate) {
    const auto& root = _hpBarTemplate->Root();
    // Only an array of exactly three entries is read; otherwise the scale stays (1, 1, 1). An
    // entry that is not a number makes get<float>() throw.
    if (auto it = root.find("scale"); it != root.end() && it->is_array() && it->size() == 3)
      _templateScale = engine::Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  }
}

void HealthBarAbility::Inject(Kelvash::Core::ServiceScope& scope) {
  EventManager* bus = scope.TryResolve<EventManager>();
  // Injecting the same bus again must not subscribe twice. With a different bus, the old
  // subscription is dropped before the pointer is overwritten.
  if (!bus || bus == _eventManager) return;
  if (_eventManager) _eventManager->Unsubscribe<Kelvash::Level::GameEndEvent, &HealthBarAbility::OnGameEnd>(this);
  _eventManager = bus;
  _eventManager->Subscribe<Kelvash::Level::GameEndEvent, &HealthBarAbility::OnGameEnd>(this);
}

void HealthBarAbility::OnKilled(HealthAbility* health, Kelvash::Character::Ability::Damage) {
  // The bar goes away with the fighter's life.
  AddDeactivator(health);
}

void HealthBarAbility::OnGameEnd() { AddDeactivator(this); }

bool HealthBarAbility::IsPlayer() const { return GetAbility<PlayerAbility>() != nullptr; }

void HealthBarAbility::OnActivated() {
  if (!_hpBarTemplate || !Unit()) return;
  DynamicCanvas* canvas = DynamicCanvas::Instance();
  engine::GameObject* copy = LifetimePool::GetInstance(_hpBarTemplate, canvas ? &canvas->GetTransform() : nullptr);
  if (!copy) return;
  _hpBarObject = copy;
  // Init below fixes the look from the abilities present now; this subscription catches a
  // PlayerAbility added afterwards.
  Unit()->OnAddAbility.Add<&HealthBarAbility::OnAbilityAdded>(this);
  if (HealthBar* bar = copy->GetComponent<HealthBar>()) bar->Init(this, HpBarPoint(), IsPlayer());
  // The canvas parent must not rescale the bar: it keeps the template's own scale.
  copy->GetTransform().SetLocalScale(_templateScale);
}

void HealthBarAbility::OnDeactivated() {
  if (Unit()) Unit()->OnAddAbility.Remove<&HealthBarAbility::OnAbilityAdded>(this);
  // The pointer is read before Reset clears the reference, because it is still needed to return
  // the widget.
  engine::GameObject* copy = _hpBarObject.Get();
  _hpBarObject.Reset();
  if (!copy) return;
  // Unbinding comes before the return to the pool, so the idle widget keeps no pointers to this
  // fighter.
  if (HealthBar* bar = copy->GetComponent<HealthBar>()) bar->Init(nullptr, nullptr, false);
  LifetimePool::RestoreInstance(copy);
}

void HealthBarAbility::OnAbilityAdded(Torvane::UnitFramework::IAbility<Kelvash::Character::CharacterUnit>* ability) {
  if (!dynamic_cast<PlayerAbility*>(ability)) return;
  if (HealthBar* bar = Bar()) bar->Init(this, HpBarPoint(), true);
}

void HealthBarAbility::Destroy() {
  if (_eventManager) _eventManager->Unsubscribe<Kelvash::Level::GameEndEvent, &HealthBarAbility::OnGameEnd>(this);
  _eventManager = nullptr;
  if (HealthAbility* health = _health.Get()) health->Killed.Remove<&HealthBarAbility::OnKilled>(this);
}
