#pragma once
// A fighter: the unit every fighter ability belongs to, with its physics body.
// Abilities reach the body through their unit from their initialization on
// (during their own construction the body may not be looked up yet).
#include "engine/math/Math.h"
#include "framework/unit_framework/Unit.h"

namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Character {

class PhysicsCharacter;

class CharacterUnit : public Torvane::UnitFramework::Unit<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(CharacterUnit, Torvane::UnitFramework::Unit<CharacterUnit>)

 public:
  /// The fighter's body: set in the template, else the one on the unit's object.
  Kelvash::Character::PhysicsCharacter* PhysicsCharacter() const { return _physicsCharacter; }
  void SetPhysicsCharacter(Kelvash::Character::PhysicsCharacter* body) { _physicsCharacter = body; }

  /// World position of the unit's transform.
  engine::Vec3 Position() const;

 protected:
  void Construct() override;

 private:
  Kelvash::Character::PhysicsCharacter* _physicsCharacter = nullptr;

  friend void RegisterUnitComponents(engine::ComponentRegistry& registry);
};

}  // namespace Kelvash::Character
