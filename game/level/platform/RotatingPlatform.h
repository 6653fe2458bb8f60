#pragma once
// A platform that turns on its own, carrying whoever stands on it round with it.
#include "engine/core/Component.h"
#include "game/character/IPlatform.h"

namespace Kelvash::Level {

class RotatingPlatform final : public engine::Component, public IPlatform {
 public:
  RotatingPlatform() { ReceiveEngineUpdates(engine::EngineUpdates::Frame); }

  /// Euler angles in degrees per second, applied in the platform's local space.
  engine::Vec3 angularVelocity{0.0f};

  /// How far `point` is carried by this frame's turn about the platform's position:
  /// q·r − r with r = point − position and q this frame's rotation. Zero at the
  /// platform's own position.
  engine::Vec3 GetPointVelocity(engine::Vec3 point) override;

 protected:
  void Update() override;
};

}  // namespace Kelvash::Level
