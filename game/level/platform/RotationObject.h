#pragma once
// Turns its object steadily about an axis on every physics step, optionally after
// a delay. The delay is cancelled when the object is switched off or destroyed,
// so an object gone during the wait never registers.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/time_management/IFixedUpdatable.h"

namespace Kelvash::Level {

class RotationObject final : public engine::Component, public Torvane::TimeManagement::IFixedUpdatable {
 public:
  /// Rotation axis in local space, kept normalised.
  engine::Vec3 VectorRotation() const { return _vectorRotation; }
  void SetVectorRotation(engine::Vec3 axis);
  /// Degrees per second.
  float Speed = 0.0f;
  /// Seconds after each enable before the turning starts.
  float TimeExpectations = 0.0f;

  bool IsWaiting() const { return _delay.IsRunning(); }
  bool IsTurning() const { return _registered; }

  void OnFixedUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitAndRegister(float seconds);
  void Register();
  void Unregister();

  engine::Vec3 _vectorRotation{0.0f, 1.0f, 0.0f};
  engine::RoutineHandle _delay;
  bool _registered = false;
};

}  // namespace Kelvash::Level
