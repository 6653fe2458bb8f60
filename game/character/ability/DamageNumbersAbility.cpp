#include "game/character/ability/DamageNumbersAbility.h"

#include "engine/core/GameObject.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/ability/DamageNumbers.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/shell/DynamicCanvas.h"

using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::Damage;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Character::Ability::PlayerAbility;

bool DamageNumbersAbility::InvolvesPlayer(CharacterUnit& victim, const Damage& damage) {
  CharacterUnit* source = damage.Source.Get();
  if (!source) return false;
  return victim.GetAbility<PlayerAbility>() != nullptr || source->GetAbility<PlayerAbility>() != nullptr;
}

void DamageNumbersAbility::OnActivated() {
  _subscribed = GetAbility<HealthAbility>();
  if (_subscribed) _subscribed->Damaged.Add<&DamageNumbersAbility::OnDamaged>(this);
}

void DamageNumbersAbility::OnDeactivated() {
  if (_subscribed) _subscribed->Damaged.Remove<&DamageNumbersAbility::OnDamaged>(this);
  _subscribed = nullptr;
}

void DamageNumbersAbility::OnDamaged(HealthAbility*, Damage damage) {
  if (!Unit() || !_damageNumbersTemplate || !InvolvesPlayer(*Unit(), damage)) return;
  DynamicCanvas* canvas = DynamicCanvas::Instance();
  auto* number = Torvane::LifetimeManagement::LifetimePool::GetInstance<DamageNumbers>(
      _damageNumbersTemplate, canvas ? &canvas->GetTransform() : nullptr);
  if (number) number->Init(damage.DamageValue, Unit()->Position());
}
