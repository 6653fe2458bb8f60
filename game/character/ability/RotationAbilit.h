#pragma once
// Turns the fighter's body to face where it steers, at frame time × 12 of the
// remaining turn per frame. The last direction is kept until the next arrives;
// with none the body keeps its heading and is levelled upright.
#include "engine/math/Math.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"

namespace engine {
class Transform;
}

namespace Kelvash::Character::Ability {

class RotationAbilit final : public Torvane::UnitFramework::Ability<CharacterUnit>,
                             public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(RotationAbilit, Torvane::UnitFramework::Ability<CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable)

 public:
  static constexpr float kTurnRate = 12.0f;

  void OnMoveDirection(engine::Vec3 direction);
  void OnUpdate() override;

  /// One facing step of `body` towards `direction` (flattened; the body's own
  /// forward when the direction is shorter than sqrt(0.001)); shared with automatic facing.
  static void TurnTowards(engine::Transform& body, engine::Vec3 direction, float deltaTime);

 protected:
  void Initialize() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::Transform* _cachedTransform = nullptr;
  engine::Vec3 _moveDirection{0.0f};
};

}  // namespace Kelvash::Character::Ability
