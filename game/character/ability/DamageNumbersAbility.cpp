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

namespace {
// Numbers out at once, per fighter in the match: each lasts 1 s, and a crowd
// around the player (40 fighters) keeps about one per fighter on screen.
constexpr int kNumbersPerFighter = 1;
}  // namespace

// The copies are made while the fighters spawn, not at the hits that first need them.
void DamageNumbersAbility::Construct() {
  if (_reserved || !_damageNumbersTemplate) return;
  _reserved = true;
  Torvane::LifetimeManagement::LifetimePool::Reserve(_damageNumbersTemplate, kNumbersPerFighter);
}

void DamageNumbersAbility::Dispose() {
  if (!_reserved) return;
  _reserved = false;
  Torvane::LifetimeManagement::LifetimePool::Reserve(_damageNumbersTemplate, -kNumbersPerFighter);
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
