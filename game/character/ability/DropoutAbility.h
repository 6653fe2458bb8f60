#pragma once
// Flings a fighter that another fighter killed out of the arena, spinning: towards
// the camera rig while the body is on screen, else away from the attacker and
// upwards. Deaths without an attacker (the kill zone, hazards) are left alone.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Kelvash::Character::Ability {

class HealthAbility;
class MovementAbility;

class DropoutAbility : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(DropoutAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  /// Frames between the fling and the spin.
  static constexpr int kSpinDelayFrames = 3;

  /// Strength of the fling, a force applied over one physics step (1000).
  float Force() const { return _force; }
  void SetForce(float force) { _force = force; }
  /// Strength of the spin (1500).
  float ForceTorque() const { return _forceTorque; }
  void SetForceTorque(float torque) { _forceTorque = torque; }

  /// Fling target while the fighter dies on screen (the camera rig).
  void SetDirection(engine::Transform* direction);
  /// The level's camera; only its presence is tested.
  void SetCamera(engine::Camera* camera);

  /// The fling's unit direction for a death by `damage` (no side effects).
  engine::Vec3 FlingDirection(const Damage& damage) const;

  void OnKilled(HealthAbility* health, Damage damage);

 protected:
  void Initialize() override;
  void OnActivated() override;
  void Dispose() override;

 private:
  engine::Routine Spin();
  bool OnScreen() const;

  float _force = 1000.0f;
  float _forceTorque = 1500.0f;
  engine::Ref<engine::Transform> _direction;
  engine::Ref<engine::Camera> _camera;
  HealthAbility* _healthAbility = nullptr;
  engine::Rigidbody* _rigidbody = nullptr;
  MovementAbility* _movementAbility = nullptr;
};

}  // namespace Kelvash::Character::Ability
