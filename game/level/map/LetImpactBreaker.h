#pragma once
// What breaks a breakable obstacle in the levels: a fighter crashing into it hard
// enough. Walking (5 m/s) never does; a dash (11 m/s) does, and so does a fighter
// flung into it by a strong hit. It sits on the obstacle's object, next to its solid
// box, and calls the obstacle's Break once the impact speed reaches MinImpactSpeed.
#include "engine/core/Component.h"
#include "engine/physics/ICollisionListener.h"

namespace Kelvash::Level {

class LetImpactBreaker : public engine::Component, public engine::ICollisionListener {
 public:
  /// Relative speed of the fighter's body at the impact that breaks the obstacle, m/s.
  float MinImpactSpeed = 8.0f;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Kelvash::Level
