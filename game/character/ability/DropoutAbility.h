#pragma once
// Flings a fighter that another fighter killed out of the arena, spinning: towards
// the camera rig while the body is on screen, else away from the attacker and
// upwards. Deaths without an attacker (the kill zone, hazards) are left alone.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/time_management/IFixedUpdatable.h"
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

class DropoutAbility : public Torvane::UnitFramework::Ability<CharacterUnit>,
                       public Torvane::TimeManagement::IFixedUpdatable {
  TORVANE_LIFETIME_CLASS(DropoutAbility, Torvane::UnitFramework::Ability<CharacterUnit>,
                         Torvane::TimeManagement::IFixedUpdatable)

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

  /// Seconds a body flung without colliders is flown by this ability (see OnFixedUpdate).
  static constexpr float kFlightTime = 6.0f;
  /// True while this ability flies the body itself.
  bool IsFlying() const { return _flying; }
  /// A body with every collider off is out of the physics world, so it would not
  /// move at all: the ability flies it on a ballistic path with the fling's
  /// velocity and spin instead, until the body is back in the world.
  void OnFixedUpdate() override;

 protected:
  void Initialize() override;
  void OnActivated() override;
  void Dispose() override;

 private:
  engine::Routine Spin();
  bool OnScreen() const;
  void StopFlight();

  float _force = 1000.0f;
  float _forceTorque = 1500.0f;
  engine::Ref<engine::Transform> _direction;
  engine::Ref<engine::Camera> _camera;
  HealthAbility* _healthAbility = nullptr;
  engine::Rigidbody* _rigidbody = nullptr;
  MovementAbility* _movementAbility = nullptr;
  bool _flying = false;
  float _flightLeft = 0.0f;
  engine::Vec3 _flightVelocity{0.0f};
  engine::Vec3 _flightSpin{0.0f};
};

}  // namespace Kelvash::Character::Ability
