/*
 * Turns its object on fixed updates for as long as it is registered for them. OnEnable registers
 * at once or starts a routine that does so after the delay; OnDisable and OnDestroy both undo
 * whichever stage was reached.
 */
#include "game/level/platform/RotationObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "framework/time_management/UpdatableExtensions.h"

namespace Kelvash::Level {

void RotationObject::SetVectorRotation(engine::Vec3 axis) { _vectorRotation = engine::Vec::Normalized(axis); }

void RotationObject::OnEnable() {
  if (TimeExpectations <= 0.0f) {
    Register();
    return;
  }
  // On the timing scheduler (not an engine routine of this object), held by handle
  // so that switching off or destroying the object cancels it.
  if (engine::Engine* engine = GetEngine())
    _delay = engine->Routines().Start(WaitAndRegister(TimeExpectations));
}

engine::Routine RotationObject::WaitAndRegister(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  Register();
}

void RotationObject::OnDisable() {
  // Otherwise a wait still running would register the object after it was switched off.
  _delay.Stop();
  Unregister();
}

void RotationObject::OnDestroy() {
  _delay.Stop();
  Unregister();
}

void RotationObject::Register() {
  if (_registered) return;
  _registered = true;
  Torvane::TimeManagement::EnableFixedUpdates(this);
}

void RotationObject::Unregister() {
  // OnDestroy can follow OnDisable; the flag makes the second call do nothing.
  if (!_registered) return;
  _registered = false;
  Torvane::TimeManagement::DisableFixedUpdates(this);
}

void RotationObject::OnFixedUpdate() {
  engine::Transform& t = GetTransform();
  // Multiplying on the right turns about the object's own axis. With axis Y, Speed 90 and a step
  // of 0.02 seconds, each call adds 1.8 degrees.
  t.SetLocalRotation(t.LocalRotation() * engine::Rotation::Euler(_vectorRotation * Speed * engine::Time::DeltaTime()));
}

}  // namespace Kelvash::Level
