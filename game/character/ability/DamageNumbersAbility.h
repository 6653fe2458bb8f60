#pragma once
// Shows a damage number over the fighter for every hit it takes that involves
// the player (the player hit someone or was hit by a fighter). Environmental
// harm and bot-on-bot hits show nothing.
#include "engine/assets/Prefab.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"

namespace Kelvash::Character::Ability {
class HealthAbility;
}

class DamageNumbersAbility final : public Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit> {
  TORVANE_LIFETIME_CLASS(DamageNumbersAbility, Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>)

 public:
  /// The number widget prefab (its root carries a DamageNumbers).
  const engine::PrefabPtr& DamageNumbersTemplate() const { return _damageNumbersTemplate; }
  void SetDamageNumbersTemplate(engine::PrefabPtr prefab) { _damageNumbersTemplate = std::move(prefab); }

  /// Whether a hit on `victim` from `damage.Source` gets a number.
  static bool InvolvesPlayer(Kelvash::Character::CharacterUnit& victim, const Kelvash::Character::Ability::Damage& damage);

 protected:
  void Construct() override;
  void Dispose() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void OnDamaged(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);

  engine::PrefabPtr _damageNumbersTemplate;
  Kelvash::Character::Ability::HealthAbility* _subscribed = nullptr;
  bool _reserved = false;  // this fighter's share of the pool's copies is counted
};
