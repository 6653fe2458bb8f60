#pragma once
// The one entry point for steering and action commands of a fighter. The player's
// controller and a bot's behaviour call it; the other abilities listen to its
// notifications. Held off, it drops every command (presses are lost, not queued).
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"

namespace Kelvash::Character::Ability {

class BaseInput : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(BaseInput, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  using InputDirection = engine::Event<engine::Vec3>;
  using InputClick = engine::Event<>;

  /// World direction in the horizontal plane, length up to 1 (receivers clamp).
  InputDirection OnMoveDirection;
  InputClick OnDash;
  InputClick OnAttackPress;
  InputClick OnAttackRelease;
  InputClick OnBomb;
  /// Raised whatever the ability's state: the attack button's special look.
  engine::Event<bool> AttackBtnSpecialChanged;

  void SetLeftDirection(engine::Vec3 direction);
  void Dash();
  void AttackPress();
  void AttackRealease();
  void Bomb();
  void ChangeAttackBtnToSpecial(bool special);

 protected:
  void OnDeactivated() override;
  void Dispose() override;
};

}  // namespace Kelvash::Character::Ability
