/*
 * Turns a death into motion. The health ability's Killed event leads to OnKilled, which picks a
 * direction, switches the colliders off and pushes either the ragdoll or the body; for a
 * non-kinematic body it also fills in the flight state. The Spin routine adds rotation a few
 * frames later, and OnFixedUpdate moves the transform from that same velocity, spin and remaining
 * time until StopFlight unregisters it. Without the rigidbody found in Initialize, no push or
 * flight happens.
 */
#include "game/character/ability/DropoutAbility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/character/ability/RagdollAbility.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Character::Ability {

using namespace engine;

void DropoutAbility::SetDirection(Transform* direction) { _direction = direction; }
void DropoutAbility::SetCamera(Camera* camera) { _camera = camera; }

void DropoutAbility::Initialize() {
  _healthAbility = GetAbility<HealthAbility>();
  PhysicsCharacter* body = Unit()->PhysicsCharacter();
  _rigidbody = body ? body->Rigidbody() : nullptr;
  _movementAbility = GetAbility<MovementAbility>();
  if (_healthAbility) _healthAbility->Killed.Add<&DropoutAbility::OnKilled>(this);
}

// Unsubscribes before dropping the pointer, since Killed holds this object as its receiver, then
// ends a running flight so that no fixed update stays registered.
void DropoutAbility::Dispose() {
  if (_healthAbility) _healthAbility->Killed.Remove<&DropoutAbility::OnKilled>(this);
  _healthAbility = nullptr;
  StopFlight();
}

// Takes back the hold that OnKilled put on movement.
void DropoutAbility::OnActivated() {
  if (_movementAbility) _movementAbility->RemoveDeactivator(this);
}

// The flag mirrors the registration with the scheduler, so repeated calls unregister only once.
void DropoutAbility::StopFlight() {
  if (!_flying) return;
  _flying = false;
  Torvane::TimeManagement::DisableFixedUpdates(this);
}

void DropoutAbility::OnFixedUpdate() {
  // Collider changes reach the world at its next step: judge from the second call on.
  const bool bodyInWorld = _flightLeft < kFlightTime && _rigidbody && _rigidbody->InWorld();
  // The flight ends when the body is gone, has turned kinematic (a ragdoll took over), is
  // simulated again, or has used up its time. With a step of 0.02 s, 6 s lasts about 300 calls.
  if (!_rigidbody || _rigidbody->IsKinematic() || bodyInWorld || _flightLeft <= 0.0f) {
    StopFlight();
    return;
  }
  const float dt = Time::FixedDeltaTime();
  _flightLeft -= dt;
  if (_rigidbody->UseGravity())
    if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) _flightVelocity += world->Gravity() * dt;
  Transform& t = _rigidbody->GetTransform();
  // Gravity has already changed the velocity above, so each step moves with the speed reached at
  // its end.
  t.SetPosition(t.Position() + _flightVelocity * dt);
  const float spin = Vec::Magnitude(_flightSpin);
  // The spin vector's length is the speed in radians per second and its direction is the axis. A
  // length of 3.14 over 0.02 s turns the body about 3.6 degrees; near zero there is no axis to
  // divide out.
  if (spin > 1e-5f) t.SetRotation(Rotation::AngleAxis(spin * dt * kRad2Deg, _flightSpin / spin) * t.Rotation());
}

// Judged by the first collider's bounds against the main camera. Without a main camera or a
// collider the answer is false, which sends the fling away from the attacker.
bool DropoutAbility::OnScreen() const {
  Camera* main = Camera::Main();
  if (!main) return false;
  std::vector<Collider*> colliders;
  Unit()->GetGameObject().GetComponents<Collider>(colliders);
  if (colliders.empty()) return false;
  const ColliderBounds b = colliders.front()->Bounds();
  return main->IsVisible(Bounds(b.Center(), b.Size()));
}

Vec3 DropoutAbility::FlingDirection(const Damage& damage) const {
  const Vec3 position = Unit()->Position();
  Vec3 direction;
  Transform* target = _direction.Get();
  if (target && _camera.Get() && OnScreen()) {
    direction = target->Position() - position;
  } else {
    const Vec3 h = Vec::Normalized(position - damage.SourcePosition);
    // The height difference is replaced by a fixed 1 before normalizing. An attacker level with
    // the victim gives (1, 1, 0), so a 45 degree climb.
    direction = Vec3(h.x, 1.0f, h.z);
  }
  return Vec::Normalized(direction);
}

void DropoutAbility::OnKilled(HealthAbility* /*health*/, Damage damage) {
  // No attacker (the kill zone, a hazard): nothing to fling.
  if (damage.Source.Id() == 0) return;
  if (_movementAbility) _movementAbility->AddDeactivator(this);
  // Chosen before the colliders go off, because the on-screen test measures one of them.
  const Vec3 direction = FlingDirection(damage);
  std::vector<Collider*> colliders;
  Unit()->GetGameObject().GetComponents<Collider>(colliders);
  for (Collider* c : colliders) c->SetEnabled(false);
  const Vec3 force = direction * _force;
  // A limp ragdoll holds the body still (kinematic): the fling goes to its limbs.
  auto* ragdoll = GetAbility<::RagdollAbility>();
  if (ragdoll && ragdoll->IsRagdollOn() && _rigidbody && _rigidbody->IsKinematic())
    ragdoll->AddFling(force, _rigidbody->Mass());
  else if (_rigidbody)
    _rigidbody->AddForce(force, ForceMode::Force);
  if (_rigidbody && !_rigidbody->IsKinematic() && _rigidbody->Mass() > 0.0f) {
    // The same velocity the force would give over one step, for the flight below.
    _flightVelocity = _rigidbody->Velocity() + force * (Time::FixedDeltaTime() / _rigidbody->Mass());
    _flightSpin = Vec3(0.0f);
    _flightLeft = kFlightTime;
    if (!_flying) {
      _flying = true;
      Torvane::TimeManagement::EnableFixedUpdates(this);
    }
  }
  StartRoutine(Spin());
  if (auto* player = GetAbility<PlayerAbility>()) player->AddDeactivator(this);
}

Routine DropoutAbility::Spin() {
  for (int i = 0; i < kSpinDelayFrames; ++i) co_await Wait::NextFrame();
  // Drawn one after another so that a seeded match replays the same spin.
  const int a = Utils::RandUtils::Range(-90, 90);
  const int b = Utils::RandUtils::Range(-90, 90);
  const int c = Utils::RandUtils::Range(-90, 90);
  const Vec3 torque = _forceTorque * Vec3(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
  auto* ragdoll = GetAbility<::RagdollAbility>();
  if (ragdoll && ragdoll->IsRagdollOn() && _rigidbody && _rigidbody->IsKinematic())
    ragdoll->AddSpin(torque, _rigidbody->Mass());
  else if (_rigidbody)
    _rigidbody->AddTorque(torque, ForceMode::Force);
  // The flight may have ended during the wait; then there is no spin left to feed.
  if (_flying && _rigidbody) {
    // Taken as a point mass a unit from its axis; the body's speed limit still holds.
    _flightSpin = Vec::ClampMagnitude(torque * (Time::FixedDeltaTime() / _rigidbody->Mass()),
                                      _rigidbody->MaxAngularVelocity());
  }
}

}  // namespace Kelvash::Character::Ability
