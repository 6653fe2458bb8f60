#include "game/character/CharacterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"
#include "game/core/di/ServiceScope.h"

namespace Kelvash::Character {

void RegisterUnitComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterUnit>("CharacterUnit");
  registry.Register<PhysicsCharacter>("PhysicsCharacter", [](PhysicsCharacter& c, const engine::FieldReader& f) {
    f.ReadRef("rigidbody", c._rigidbody);
    f.ReadRef("capsuleCollider", c._capsuleCollider);
    f.ReadRef("sphereCollider", c._sphereCollider);
  });
  registry.Register<Ability::BaseInput>("BaseInput");
}

void RegisterCharacterComponents(engine::ComponentRegistry& registry) { RegisterUnitComponents(registry); }

void BindCharacterLevelServices(Kelvash::Core::ServiceScope& /*scope*/) {}

}  // namespace Kelvash::Character
