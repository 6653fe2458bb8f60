#pragma once
// Turns the attack button into strikes: sets the animator's "Attack", opens and
// closes the worn weapon's striking colliders at the clip events of its attack
// controller, turns their contacts into hits on other fighters and reports each
// accepted hit. Also wears weapons (SetWeapon) and carries every one of them.
//
// Clip events it answers (registered on the fighter's animator at construction):
// StartCombo, StartAttack, AttackMove, AttackFxPlay, EndAttack, EndCombo.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/ability/AppearanceAttackComponents.h"
#include "game/character/ability/Damage.h"
#include "game/character/ability/Weapon.h"

namespace engine {
class Collider;
class Collision;
}  // namespace engine

namespace Kelvash::Character {
class CharacterUnit;
}

namespace Kelvash::Character::Ability {

class AttackAbility final : public Torvane::UnitFramework::Ability<CharacterUnit>,
                            public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(AttackAbility, Torvane::UnitFramework::Ability<CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable)

 public:
  /// Id of the weapon every fighter starts with.
  static constexpr std::string_view DefaultWeaponId = "Glove01";

  /// Raised after every hit that the victim's health accepted.
  engine::Event<AttackAbility*, Damage> OnHit;
  /// Raised after every successful weapon change.
  engine::Event<> OnWearWeapon;

  /// Every weapon the fighter carries (set in the fighter template).
  const std::vector<Weapon*>& Weapons() const { return _weapons; }
  void SetWeapons(std::vector<Weapon*> weapons) { _weapons = std::move(weapons); }
  /// The worn weapon; null before construction.
  Weapon* CurWeapon() const { return _curWeapon; }
  void SetCurWeapon(Weapon* weapon) { _curWeapon = weapon; }
  /// True from the press or the step start until the step ends or the ability is held off.
  bool InAttack() const { return _inAttack; }
  void SetInAttack(bool inAttack) { _inAttack = inAttack; }
  /// Index of the current step in CurWeapon()->ComboAttacks.
  int ComboAttackNum() const { return _comboAttackNum; }

  /// Wears the weapon with this id. Throws std::invalid_argument
  /// "Cant find weapon with id <id>" when no carried weapon has it (all stay hidden).
  void SetWeapon(std::string_view weaponID);

  // Input (from BaseInput).
  void AttackPress();
  void AttackRelease() {}

  // Clip events of the worn weapon's attack controller.
  void StartCombo();
  void StartAttack();
  void AttackMove();
  void AttackFxPlay();
  void EndAttack();
  void EndCombo();

  // Contacts of the worn weapon's striking colliders.
  void CollisionEnter(const engine::Collision& collision);
  void TriggerEnter(engine::Collider& collider);

  /// Number of hit-stops still running (each restores "hitAnimSpeed" to 1 at its end).
  int RunningHitStops() const { return static_cast<int>(_hitStopEnds.size()); }
  /// Ends hit-stops that are due; registered with the scheduler only while one runs.
  void OnUpdate() override;

 protected:
  void Construct() override;
  void Dispose() override;
  void OnDeactivated() override;
  void Destroy() override;

 private:
  const Weapon::ComboAttackParameters& CurrentStep() const;
  void Subscribe(Weapon& weapon, bool on);
  void Hit(CharacterUnit& victim);
  void SetAttackersLocks(bool locked);
  void StartHitStop(float seconds);
  void StopHitStops();
  void ReserveFx(bool on);

  friend void ::Kelvash::Character::RegisterAppearanceAttackComponents(engine::ComponentRegistry& registry);

  std::vector<Weapon*> _weapons;
  Weapon* _curWeapon = nullptr;
  bool _inAttack = false;
  int _comboAttackNum = 0;
  std::vector<double> _hitStopEnds;  // scaled game times at which running hit-stops end
  bool _hitStopUpdates = false;
  // Effect templates this fighter holds copies of in the pool, while it lives.
  std::vector<engine::PrefabPtr> _reservedFx;
};

}  // namespace Kelvash::Character::Ability
