#pragma once
// Collects the items the fighter's body touches: buff items feed the fighter's
// buffs, glove items change its weapon. Every fighter picks up what it touches.
#include "engine/core/Event.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"

namespace engine {
class Collider;
}

namespace Kelvash::Character::Ability {

class BuffAbility;

class PickUpAbility : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(PickUpAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  /// A collider entered the fighter's body trigger. A glove whose id the fighter
  /// does not carry throws from the weapon change and the item stays where it is.
  void OnTriggerEnterActivate(engine::Collider& other);

  /// Raised after an item was taken (a buff granted or a glove worn).
  engine::Event<PickUpAbility*> OnPickUp;

 protected:
  void Initialize() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  BuffAbility* _buffAbility = nullptr;
  bool _subscribed = false;
};

}  // namespace Kelvash::Character::Ability
