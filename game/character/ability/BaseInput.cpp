/*
 * Passes each command on as an event while the ability is active and drops it otherwise. On
 * deactivation a zero direction is raised directly, because SetLeftDirection forwards nothing
 * while inactive.
 */
#include "game/character/ability/BaseInput.h"

namespace Kelvash::Character::Ability {

void BaseInput::SetLeftDirection(engine::Vec3 direction) {
  if (IsActive()) OnMoveDirection.Invoke(direction);
}
void BaseInput::Dash() {
  if (IsActive()) OnDash.Invoke();
}
void BaseInput::AttackPress() {
  if (IsActive()) OnAttackPress.Invoke();
}
void BaseInput::AttackRealease() {
  if (IsActive()) OnAttackRelease.Invoke();
}
void BaseInput::Bomb() {
  if (IsActive()) OnBomb.Invoke();
}
// Carries news from AttackAbility out to the button, so it is not subject to the active check.
void BaseInput::ChangeAttackBtnToSpecial(bool special) { AttackBtnSpecialChanged.Invoke(special); }

void BaseInput::OnDeactivated() {
  Ability<CharacterUnit>::OnDeactivated();
  // Walking stops and automatic facing takes over, although commands are now dropped.
  OnMoveDirection.Invoke(engine::Vec3(0.0f));
}

void BaseInput::Dispose() {
  Ability<CharacterUnit>::Dispose();
  OnMoveDirection.Clear();
  OnAttackPress.Clear();
  OnBomb.Clear();
}

}  // namespace Kelvash::Character::Ability
