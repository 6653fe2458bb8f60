#pragma once
// While the fighter gets no steering input it turns towards the nearest other
// living fighter within 3 units; steering hands facing back to RotationAbilit.
// Targets are every other fighter with a live HealthAbility that has not been killed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"
#include "game/character/ability/HealthAbility.h"

class AutoRotateToTargetAbility final
    : public Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
      public Torvane::TimeManagement::IUpdatable,
      public Torvane::LifetimeManagement::ILifetimePerceiver<Kelvash::Character::Ability::HealthAbility> {
  TORVANE_LIFETIME_CLASS(AutoRotateToTargetAbility, Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable,
                         Torvane::LifetimeManagement::ILifetimePerceiver<Kelvash::Character::Ability::HealthAbility>)

 public:
  /// Farthest distance (inclusive) at which a fighter attracts automatic facing.
  static constexpr float kRange = 3.0f;

  /// Every other fighter that has a live health ability and has not been killed.
  std::vector<Kelvash::Character::CharacterUnit*> _targets;

  void OnMoveDirection(engine::Vec3 direction);
  void OnUpdate() override;

  void OnInitialized(Kelvash::Character::Ability::HealthAbility* health) override;
  void OnDisposed(Kelvash::Character::Ability::HealthAbility* health) override;
  void OnDeath(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);

 protected:
  void Initialize() override;
  void Dispose() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void Forget(Kelvash::Character::Ability::HealthAbility* health);
  // The health abilities whose Killed we listen to, so that none outlives us subscribed.
  // Weak: at shut-down the registry no longer reports disposals, so a watched
  // fighter may be gone before this ability lets go of it.
  std::vector<engine::Ref<Kelvash::Character::Ability::HealthAbility>> _watched;
  // Each target with its squared distance, worked out once per frame rather than
  // at every comparison of the sort; kept to sort without allocating.
  struct ByDistance {
    float sqrDistance;
    Kelvash::Character::CharacterUnit* unit;
  };
  std::vector<ByDistance> _byDistance;
};
