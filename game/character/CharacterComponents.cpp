#include "game/character/CharacterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/character/CharacterGroundCheckManager.h"
#include "game/character/CharacterUnit.h"
#include "game/character/FollowCamera.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/PlayerController.h"
#include "game/character/ability/AppearanceAttackComponents.h"
#include "game/character/ability/AutoRotateToTargetAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/DamageHealthComponents.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/character/ability/RagdollDashItemComponents.h"
#include "game/character/ability/RotationAbilit.h"
#include "game/core/di/ServiceScope.h"

namespace Kelvash::Character {

using engine::FieldReader;

void RegisterUnitComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterUnit>("CharacterUnit", [](CharacterUnit& c, const FieldReader& f) {
    f.ReadRef("physicsCharacter", c._physicsCharacter);
  });
  registry.Register<PhysicsCharacter>("PhysicsCharacter", [](PhysicsCharacter& c, const FieldReader& f) {
    f.ReadRef("rigidbody", c._rigidbody);
    f.ReadRef("capsuleCollider", c._capsuleCollider);
    f.ReadRef("sphereCollider", c._sphereCollider);
  });
  registry.Register<Ability::BaseInput>("BaseInput");
  registry.Register<Ability::MovementAbility>("MovementAbility", [](Ability::MovementAbility& c, const FieldReader& f) {
    float speed = c.MaxSpeed();
    f.Read("maxSpeed", speed);
    c.SetMaxSpeed(speed);
  });
  registry.Register<Ability::RotationAbilit>("RotationAbilit");
  registry.Register<AutoRotateToTargetAbility>("AutoRotateToTargetAbility");
  registry.Register<Ability::PlayerAbility>("PlayerAbility", [](Ability::PlayerAbility& c, const FieldReader& f) {
    engine::PrefabPtr indicator;
    f.ReadPrefab("indicatorMove", indicator);
    if (indicator) c.SetIndicatorMove(indicator);
  });
  registry.Register<PlayerController>("PlayerController", [](PlayerController& c, const FieldReader& f) {
    f.ReadRef("baseInput", c._baseInput);
    f.ReadRef("dashButton", c._dashButton);
    f.ReadRef("attackButton", c._attackButton);
    f.ReadRef("joystick", c._joystick);
    f.Read("attackBtnDefaultColor", c._attackBtnDefaultColor);
    f.Read("attackBtnSpecialColor", c._attackBtnSpecialColor);
  });
  registry.Register<FollowCamera>("FollowCamera", [](FollowCamera& c, const FieldReader& f) {
    f.ReadRef("target", c._target);
    f.Read("offset", c._offset);
    f.Read("sharpness", c._sharpness);
  });
}

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  RegisterUnitComponents(registry);
  RegisterAppearanceAttackComponents(registry);
  RegisterDamageHealthComponents(registry);
  RegisterRagdollDashItemComponents(registry);
}

void BindCharacterLevelServices(Kelvash::Core::ServiceScope& scope) { scope.Bind<CharacterGroundCheckManager>(); }

}  // namespace Kelvash::Character
