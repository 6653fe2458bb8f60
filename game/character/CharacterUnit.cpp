/*
 * Finishes a fighter unit's construction by looking up the body on its own object, but only when
 * none has been set beforehand.
 */
#include "game/character/CharacterUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/PhysicsCharacter.h"

namespace Kelvash::Character {

engine::Vec3 CharacterUnit::Position() const { return GetTransform().Position(); }

void CharacterUnit::Construct() {
  Unit<CharacterUnit>::Construct();
  if (!_physicsCharacter) _physicsCharacter = GetComponent<Kelvash::Character::PhysicsCharacter>();
}

}  // namespace Kelvash::Character
