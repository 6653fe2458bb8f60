#pragma once
// Carries fighters standing on an object that something else moves (a mover, an
// animation): it measures its object's motion every frame and reports it, smoothed,
// as the velocity of every point on it.
#include "engine/core/Component.h"
#include "framework/time_management/IUpdatable.h"
#include "game/character/IPlatform.h"

namespace Kelvash::Level {

class MovePlatform final : public engine::Component, public IPlatform, public Torvane::TimeManagement::IUpdatable {
 public:
  /// Weight of this frame's displacement in the smoothed one (the rest decays by 1 − this).
  static constexpr float kSmoothing = 0.2f;

  /// The smoothed displacement per frame, wherever the point is.
  engine::Vec3 GetPointVelocity(engine::Vec3 point) override;
  void OnUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 _moveVelocity{0.0f};
  engine::Vec3 _previosPos{0.0f};
};

}  // namespace Kelvash::Level
