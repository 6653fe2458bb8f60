/*
 * Passes each request straight to the engine animator by hashed parameter name; while no animator
 * is found, these writes are skipped.
 */
#include "game/character/ability/CharacterAnimatorAbility.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"
#include "game/character/CharacterUnit.h"

namespace Kelvash::Character::Ability {

// An animator set by the template wins; otherwise the search covers this object's children first
// and the whole fighter's only if that finds nothing.
void CharacterAnimatorAbility::Construct() {
  if (_animator) return;
  _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  if (!_animator && Unit()) _animator = Unit()->GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

// The blend moves per call, not per second, so calling it more often speeds it up. Stopping from 1
// reads 0.6, 0.36, 0.216.
void CharacterAnimatorAbility::SetMoveAnimation(float speed) {
  _moveSpeed = engine::Mathf::Lerp(_moveSpeed, speed, MoveSmoothing);
  if (_animator) _animator->SetFloat(SpeedId, _moveSpeed, "speed");
}

void CharacterAnimatorAbility::SetHitAnimation() {
  if (_animator) _animator->SetBool(HitId, true, "hit");
}

void CharacterAnimatorAbility::SetDeshAnimation() {
  if (_animator) _animator->SetBool(HitId, true, "hit");
}

void CharacterAnimatorAbility::SetHitAnimationSpeed(float speed) {
  if (_animator) _animator->SetFloat(HitAnimSpeedId, speed, "hitAnimSpeed");
}

void CharacterAnimatorAbility::SetAttackAnim() {
  if (_animator) _animator->SetBool(AttackId, true, "Attack");
}

void CharacterAnimatorAbility::SetAnimator(engine::AnimatorControllerPtr controller) {
  if (_animator) _animator->SetController(std::move(controller));
}

}  // namespace Kelvash::Character::Ability
