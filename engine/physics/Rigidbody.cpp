/*
 * Holds a body's settings, velocities and gathered forces in plain fields, and works on the Bullet
 * body behind `_state` once there is one. Most property setters store their value and then notify
 * WorldImpl, while velocity, sleep and wake calls act on Bullet directly. Forces and move targets
 * are only recorded here until the next step. Without `_state` the stored fields answer, so a body
 * can be set up beforehand.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using detail::ToBt;
using detail::ToVec;
using detail::WorldImpl;

// Runs before the members are destroyed, so WorldImpl can still read `_state`.
Rigidbody::~Rigidbody() { WorldImpl::BodyDestroyed(*this); }

void Rigidbody::OnEnable() { WorldImpl::BodyChanged(*this, true); }
void Rigidbody::OnDisable() { WorldImpl::BodyChanged(*this, false); }

void Rigidbody::PropertiesChanged() { WorldImpl::BodyPropertiesChanged(*this); }

void Rigidbody::SetMass(float mass) {
  _mass = std::max(mass, 1e-4f);
  PropertiesChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  // AddForce and AddTorque refuse kinematic bodies, so anything gathered while dynamic is dropped
  // here rather than carried through the switch.
  if (kinematic) {
    _force = _torque = _deltaVelocity = _impulse = _deltaAngularVelocity = _angularImpulse = _angularAcceleration = Vec3(0.0f);
    _velocity = _angularVelocity = Vec3(0.0f);
  }
  PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.0f);
  PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.0f);
  PropertiesChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  PropertiesChanged();
  if (_state) {
    // Frozen axes stop at once, as they would if they had been frozen all along.
    btRigidBody& body = *_state->body;
    // Must follow PropertiesChanged, since it reads the body's current factors: a factor of (1, 0,
    // 1) turns velocity (3, -2, 1) into (3, 0, 1).
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  }
}

// Only stored; unlike the setters above, it sends no change notice.
void Rigidbody::SetMaxAngularVelocity(float limit) { _maxAngularVelocity = std::max(limit, 0.0f); }

Vec3 Rigidbody::Velocity() const { return _state ? ToVec(_state->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(Vec3 velocity) {
  _velocity = velocity;
  if (_state && !_isKinematic) {
    _state->body->setLinearVelocity(ToBt(velocity) * _state->body->getLinearFactor());
    // A sleeping body is not integrated, so without waking it the new velocity would move nothing.
    if (_state->inWorld) _state->body->activate(true);
  }
}

Vec3 Rigidbody::AngularVelocity() const { return _state ? ToVec(_state->body->getAngularVelocity()) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  _angularVelocity = velocity;
  if (_state && !_isKinematic) {
    _state->body->setAngularVelocity(ToBt(velocity) * _state->body->getAngularFactor());
    if (_state->inWorld) _state->body->activate(true);
  }
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  const Transform& t = GetTransform();
  // The offset is rotated but not scaled, so it counts in world units.
  return t.Position() + t.Rotation() * _centerOfMass;
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  // Spin (0, 2, 0) at an offset of (1, 0, 0) adds (0, 0, -2).
  return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _force += force; break;
    // Uses the mass at the time of the call: 3 at mass 2 adds 6, and a later SetMass does not
    // rescale it.
    case ForceMode::Acceleration: _force += force * _mass; break;
    case ForceMode::Impulse: _impulse += force; break;
    case ForceMode::VelocityChange: _deltaVelocity += force; break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _torque += torque; break;
    // Kept in a sum of its own because turning it into torque takes the inertia, not the scalar
    // mass.
    case ForceMode::Acceleration: _angularAcceleration += torque; break;
    case ForceMode::Impulse: _angularImpulse += torque; break;
    case ForceMode::VelocityChange: _deltaAngularVelocity += torque; break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  AddForce(force, mode);
  // The lever arm is measured now; a force through the centre of mass adds no torque.
  AddTorque(glm::cross(worldPoint - WorldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!_state || !_state->inWorld) {
    GetTransform().SetPosition(position);
    return;
  }
  // The first call fills in the other half of the pose, so MovePosition and MoveRotation combine
  // in either order.
  if (!_hasMoveTarget) _moveRotation = GetTransform().Rotation();
  _movePosition = position;
  _hasMoveTarget = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (!_state || !_state->inWorld) {
    GetTransform().SetRotation(rotation);
    return;
  }
  if (!_hasMoveTarget) _movePosition = GetTransform().Position();
  _moveRotation = glm::normalize(rotation);
  _hasMoveTarget = true;
}

bool Rigidbody::IsSleeping() const {
  return _state && _state->inWorld && _state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!_state || _isKinematic) return;
  btRigidBody& body = *_state->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // Forced because Bullet's plain setter ignores the request when deactivation is disabled.
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_state && !_isKinematic) {
    if (_state->body->getActivationState() == ISLAND_SLEEPING) _state->body->forceActivationState(ACTIVE_TAG);
    // Also resets Bullet's deactivation timer.
    _state->body->activate(true);
  }
}

bool Rigidbody::InWorld() const { return _state && _state->inWorld; }

}  // namespace engine
