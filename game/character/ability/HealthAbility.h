#pragma once
// The one place where harm becomes health loss and death. Every source of harm
// (a weapon hit, a hazard, the kill zone) hands a Damage record to Damage():
// the same source is refused for 0.3 s after any damage it got past the first
// check (also when a shield absorbed it or it was negative), a shield buff
// absorbs one hit, and the hit that brings health to 0 raises Killed and holds
// the fighter's locomotion off for good.
//
// Event order on an accepted hit: Killed (if it kills), then Damaged, then Changed.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"


namespace Kelvash::Character::Ability {

class BuffAbility;

class HealthAbility final : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(HealthAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  using DamageRecord = ::Kelvash::Character::Ability::Damage;

  /// How long (seconds of scaled game time) a source is refused after its damage.
  static constexpr float kIgnoreSourceTime = 0.3f;

  /// True if the damage was accepted (health lowered); false if refused: the
  /// ability is held off (unless damage.DamageInDeactivated), the source is still
  /// blocked, the fighter is dead, the value is negative, or a shield absorbed it.
  bool Damage(DamageRecord damage);

  float Health() const { return _health; }
  bool IsAlive() const { return _isAlive; }
  /// Health over full health (0 when full health is 0).
  float NormalizedHealth() const;
  float StartHealth() const { return _startHealth; }
  /// Keeps the health fraction: health becomes health / old full health × v
  /// (with no full health so far, health becomes v).
  void SetStartHealth(float v);

  /// Whether damage from this source (null: environmental) would be refused now.
  bool IsSourceIgnored(const CharacterUnit* source) const;

  /// Raised once, on the accepted damage that brings health to 0 (before Damaged).
  engine::Event<HealthAbility*, DamageRecord> Killed;
  /// Raised for every accepted damage, after Killed on a killing hit.
  engine::Event<HealthAbility*, DamageRecord> Damaged;
  /// Raised after every accepted damage, last.
  engine::Event<HealthAbility*> Changed;
  /// Raised when a shield absorbed a hit (the hit is refused, the shield used up).
  engine::Event<HealthAbility*, DamageRecord> Blocked;

 protected:
  void Construct() override;

 private:
  struct IgnoredSource {
    int32_t sourceId;  // instance id of the source fighter, 0 for none
    double until;      // scaled game time at which the block ends
  };
  void PruneIgnored(double now);
  void HoldLocomotionOff();

  float _startHealth = 0.0f;
  float _health = 0.0f;
  bool _isAlive = true;
  BuffAbility* _buffAbility = nullptr;
  // A few entries at most (one per recent attacker); expired ones go on the next check.
  std::vector<IgnoredSource> _ignoreSourceList;
};

}  // namespace Kelvash::Character::Ability
