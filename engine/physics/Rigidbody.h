#pragma once
// A body simulated by the physics world. Its colliders are the enabled colliders
// on its object and on children without a Rigidbody of their own. Dynamic bodies
// write their pose to the transform after each step (centre of mass at the
// volume-weighted centre of the colliders); kinematic bodies follow their
// transform. Moving a dynamic body's transform teleports it and keeps its
// velocity. A body with no enabled solid collider is out of the world.
//
// Units: mass kg, velocity m/s, angular velocity rad/s (world axes).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyState;
struct WorldImpl;
}  // namespace detail

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float Mass() const { return _mass; }
  /// Values at or below zero are raised to 1e-4.
  void SetMass(float mass);
  bool IsKinematic() const { return _isKinematic; }
  /// Keeps the body where its transform is; a kinematic body ignores forces.
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  /// Linear drag per second (0 none; v shrinks by drag × dt each step).
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  /// Angular drag per second, default 0.05.
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Angular speed limit, rad/s, default 7.
  float MaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float limit);

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  /// Velocity of a world point moving with the body.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  /// Centre of mass in the body object's local space / in world space.
  Vec3 CenterOfMass() const { return _centerOfMass; }
  Vec3 WorldCenterOfMass() const;

  /// Forces and impulses are gathered and applied at the next step, in world axes.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// A force at a world point: the force plus the torque it makes about the centre of mass.
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

  /// Kinematic bodies: moves to the pose at the next step with the velocity that
  /// takes it there (bodies resting on it are carried). Dynamic bodies: teleports.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// In the world now: enabled, active, with at least one enabled solid collider.
  bool InWorld() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::WorldImpl;

  void PropertiesChanged();

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  float _maxAngularVelocity = 7.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  Vec3 _velocity{0.0f};
  Vec3 _angularVelocity{0.0f};
  Vec3 _centerOfMass{0.0f};
  // Gathered until the next step (world axes).
  Vec3 _force{0.0f};
  Vec3 _torque{0.0f};
  Vec3 _deltaVelocity{0.0f};
  Vec3 _impulse{0.0f};
  Vec3 _deltaAngularVelocity{0.0f};
  Vec3 _angularImpulse{0.0f};
  Vec3 _angularAcceleration{0.0f};
  bool _hasMoveTarget = false;
  Vec3 _movePosition{0.0f};
  Quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  detail::BodyState* _state = nullptr;
};

}  // namespace engine
