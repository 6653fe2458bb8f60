#pragma once
// What breaks a breakable obstacle in the levels: a fighter slamming into it. A
// contact with a fighter's body (or a part of it) whose impact speed reaches
// MinImpactSpeed breaks the obstacle on this object. Walking into it does not
// (fighters run at 5 units/s); a dash (11) or a fighter knocked into it does.
#include "engine/core/Component.h"
#include "engine/physics/ICollisionListener.h"

namespace Kelvash::Level {

class BreakOnImpact final : public engine::Component, public engine::ICollisionListener {
 public:
  /// Slowest impact that breaks the obstacle, units per second.
  float MinImpactSpeed = 8.0f;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Kelvash::Level
