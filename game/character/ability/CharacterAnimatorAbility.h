#pragma once
// The one place that writes the fighter's animator parameters. Movement, attack,
// hit reaction and dash call it; the controller asset turns the parameters into
// states, and "hit" / "Attack" are set back to false by the states themselves.
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/ability/AppearanceAttackComponents.h"

namespace Kelvash::Character {
class CharacterUnit;
}

namespace Kelvash::Character::Ability {

class CharacterAnimatorAbility final : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(CharacterAnimatorAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  static constexpr uint32_t SpeedId = engine::Animator::StringToHash("speed");
  static constexpr uint32_t HitId = engine::Animator::StringToHash("hit");
  static constexpr uint32_t HitAnimSpeedId = engine::Animator::StringToHash("hitAnimSpeed");
  static constexpr uint32_t AttackId = engine::Animator::StringToHash("Attack");
  /// Share of the remaining difference the walk blend closes per call.
  static constexpr float MoveSmoothing = 0.4f;

  /// The model's animator (set in the fighter template).
  engine::Animator* GetAnimator() const { return _animator; }
  void SetAnimatorComponent(engine::Animator* animator) { _animator = animator; }
  /// The smoothed walk speed last written to "speed".
  float MoveSpeed() const { return _moveSpeed; }

  /// "speed" = lerp(previous, speed, 0.4): from rest towards 1 it reads 0.4, 0.64, 0.784...
  void SetMoveAnimation(float speed);
  /// "hit" = true (the hit flinch).
  void SetHitAnimation();
  /// "hit" = true as well: the dash plays through the same parameter.
  void SetDeshAnimation();
  /// "hitAnimSpeed" = speed (0 freezes a hit-stop, -1 plays the dash, 1 is normal).
  void SetHitAnimationSpeed(float speed);
  /// "Attack" = true; the attack state clears it once the strike has started.
  void SetAttackAnim();
  /// Replaces the animator's controller asset.
  void SetAnimator(engine::AnimatorControllerPtr controller);

  // Hooks the controllers of this game do not use; kept so callers need no checks.
  void SetFallenAnimation() {}
  void SetRandomIdleAnimation() {}
  void SetJumpStartAnimation() {}
  void SetJumpLoopAnimation() {}
  void SetJumpEndAnimation() {}

 protected:
  /// A template that names no animator uses the first one in the fighter.
  void Construct() override;

 private:
  friend void ::Kelvash::Character::RegisterAppearanceAttackComponents(engine::ComponentRegistry& registry);

  engine::Animator* _animator = nullptr;
  float _moveSpeed = 0.0f;
};

}  // namespace Kelvash::Character::Ability
