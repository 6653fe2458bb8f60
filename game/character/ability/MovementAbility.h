#pragma once
// Walks the fighter: turns the steering direction into a horizontal velocity of
// MaxSpeed, eases into it at clamp01(12 × dt) of the difference per frame, stops
// dead without input, carries the fighter with a platform under it and feeds the
// walk animation. Vertical motion is left to gravity and pushes.
// A direction must arrive every frame to keep walking; it is cleared after use.
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/IGroundChecked.h"

namespace engine {
class Rigidbody;
}

namespace Kelvash::Character::Ability {

class BaseInput;
class CharacterAnimatorAbility;
class HealthAbility;

class MovementAbility final : public Torvane::UnitFramework::Ability<CharacterUnit>,
                              public IGroundChecked,
                              public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(MovementAbility, Torvane::UnitFramework::Ability<CharacterUnit>, IGroundChecked,
                         Torvane::TimeManagement::IUpdatable)

 public:
  /// Share of the remaining velocity difference closed per second of frame time.
  static constexpr float kAcceleration = 12.0f;

  /// Horizontal speed at full input, units per second (from the fighter template).
  float MaxSpeed() const { return _maxSpeed; }
  void SetMaxSpeed(float v) { _maxSpeed = v; }
  bool IsInJump() const { return _isInJump; }
  bool IsDashing() const { return _isDashing; }
  /// The direction received this frame (length at most 1), zero once used.
  engine::Vec3 MoveDirection() const { return _moveDirection; }

  bool IsGrounded() const override { return _isGrounded; }
  void SetIsGrounded(bool grounded) override { _isGrounded = grounded; }
  const engine::RaycastHit& SpherecastHitInfo() const override { return _spherecastHitInfo; }
  void SetSpherecastHitInfo(const engine::RaycastHit& hit) override { _spherecastHitInfo = hit; }
  engine::Transform* Transform() const override;
  engine::CapsuleCollider* CapsuleCollider() const override;

  void OnMoveDirection(engine::Vec3 direction);
  void OnUpdate() override;

 protected:
  void Initialize() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  float _maxSpeed = 0.0f;
  bool _isGrounded = false;
  engine::RaycastHit _spherecastHitInfo;
  bool _isInJump = false;
  bool _isDashing = false;
  engine::Rigidbody* _rigidbody = nullptr;
  engine::Transform* _cachedTransform = nullptr;
  BaseInput* _inputAbility = nullptr;
  CharacterAnimatorAbility* _characterAnimatorAbility = nullptr;
  HealthAbility* _healthAbility = nullptr;
  engine::Vec3 _moveDirection{0.0f};
};

}  // namespace Kelvash::Character::Ability
