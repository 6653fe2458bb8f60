#pragma once
// Keeps a living fighter's body upright while it stands on something, and locks
// walking, turning and dashing while it is in the air. A stun window pauses it so
// that a knock-down can play out. It is also ground-probed (it shares the
// movement ability's probe through the same body transform and capsule).
#include "engine/physics/RaycastHit.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/IGroundChecked.h"

namespace engine {
class Rigidbody;
}

namespace Kelvash::Character::Ability {

class RigStabilizationAbility : public Torvane::UnitFramework::Ability<CharacterUnit>,
                                public Torvane::TimeManagement::IUpdatable,
                                public IGroundChecked {
  TORVANE_LIFETIME_CLASS(RigStabilizationAbility, Torvane::UnitFramework::Ability<CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable, IGroundChecked)

 public:
  /// Share of the remaining tilt taken off per frame, and the angular damping.
  static constexpr float kUprightFactor = 0.3f;
  static constexpr float kAngularDamping = 0.2f;
  /// The fighter counts as fallen from a tilt of 30 degrees on: this is cos 30°,
  /// the height of the body's unit up vector at that tilt.
  static constexpr float kFallenUpHeight = 0.8660254f;

  /// Seconds the stun window lasts (0.5 by default).
  float KnockoutDuration() const { return _knockoutDuration; }
  void SetKnockoutDuration(float seconds) { _knockoutDuration = seconds; }

  /// Opens (or lengthens) a window in which stabilisation pauses.
  void Stun();
  /// Angular damping and an upright pull of 30 % with the same yaw, once.
  void SolveYStability();

  void OnUpdate() override;

  bool IsGrounded() const override { return _isGrounded; }
  void SetIsGrounded(bool grounded) override { _isGrounded = grounded; }
  const engine::RaycastHit& SpherecastHitInfo() const override { return _spherecastHitInfo; }
  void SetSpherecastHitInfo(const engine::RaycastHit& hit) override { _spherecastHitInfo = hit; }
  engine::Transform* Transform() const override;
  engine::CapsuleCollider* CapsuleCollider() const override;

 protected:
  void Initialize() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void Lock(bool locked);

  float _knockoutDuration = 0.5f;
  float _knockoutEndTime = 0.0f;
  engine::Rigidbody* _rigidbody = nullptr;
  bool _isGrounded = false;
  engine::RaycastHit _spherecastHitInfo{};
};

}  // namespace Kelvash::Character::Ability
