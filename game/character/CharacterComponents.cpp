/*
 * Fills the component registry with the fighter classes, each under the name content uses for it.
 * A field table pairs a content key with a data member, or with a getter and setter where the
 * value must pass through the class's own code. The strings are therefore a contract with the
 * content: a member can be renamed freely, but a changed string no longer matches what the content
 * says. The last function is separate from this and binds a service to a level's scope.
 */
#include "game/character/CharacterComponents.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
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

using engine::ComponentFields;

void RegisterUnitComponents(engine::ComponentRegistry& registry) {
  // The key "physicsCharacter" leads to the member pointer, so the link between the unit and its
  // body can come from content.
  registry.Register<CharacterUnit>(
      "CharacterUnit", ComponentFields<CharacterUnit>().Field("physicsCharacter", &CharacterUnit::_physicsCharacter));
  // The three keys name the parts of the physics body: the rigidbody and its two colliders.
  registry.Register<PhysicsCharacter>("PhysicsCharacter", ComponentFields<PhysicsCharacter>()
                                                              .Field("rigidbody", &PhysicsCharacter::_rigidbody)
                                                              .Field("capsuleCollider", &PhysicsCharacter::_capsuleCollider)
                                                              .Field("sphereCollider", &PhysicsCharacter::_sphereCollider));
  // Registered without a field table, so no content key is tied to a member here; the same holds
  // for the other one-argument registrations below.
  registry.Register<Ability::BaseInput>("BaseInput");
  // A property rather than a field: the value goes through SetMaxSpeed and is read back through
  // MaxSpeed.
  registry.Register<Ability::MovementAbility>(
      "MovementAbility", ComponentFields<Ability::MovementAbility>().Property(
                             "maxSpeed", &Ability::MovementAbility::MaxSpeed, &Ability::MovementAbility::SetMaxSpeed));
  registry.Register<Ability::RotationAbilit>("RotationAbilit");
  registry.Register<AutoRotateToTargetAbility>("AutoRotateToTargetAbility");
  registry.Register<Ability::PlayerAbility>(
      "PlayerAbility", ComponentFields<Ability::PlayerAbility>().Property(
                           "indicatorMove", &Ability::PlayerAbility::IndicatorMove, &Ability::PlayerAbility::SetIndicatorMove));
  // Links the controller to its input component and on-screen controls, and gives the attack
  // button its two colours.
  registry.Register<PlayerController>("PlayerController",
                                      ComponentFields<PlayerController>()
                                          .Field("baseInput", &PlayerController::_baseInput)
                                          .Field("dashButton", &PlayerController::_dashButton)
                                          .Field("attackButton", &PlayerController::_attackButton)
                                          .Field("joystick", &PlayerController::_joystick)
                                          .Field("attackBtnDefaultColor", &PlayerController::_attackBtnDefaultColor)
                                          .Field("attackBtnSpecialColor", &PlayerController::_attackBtnSpecialColor));
  registry.Register<FollowCamera>("FollowCamera", ComponentFields<FollowCamera>()
                                                      .Field("target", &FollowCamera::_target)
                                                      .Field("offset", &FollowCamera::_offset)
                                                      .Field("sharpness", &FollowCamera::_sharpness));
}

// Includes the unit registration, so a caller of this function needs no separate call to
// RegisterUnitComponents; that one alone serves a caller who wants the smaller set.
void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  RegisterUnitComponents(registry);
  RegisterAppearanceAttackComponents(registry);
  RegisterDamageHealthComponents(registry);
  RegisterRagdollDashItemComponents(registry);
}

void BindCharacterLevelServices(Kelvash::Core::ServiceScope& scope) {
  // The world is looked up now, as an ordinary argument, so an engine bound to the scope after
  // this call is not seen here. A null world is accepted: the manager then looks for one from its
  // first fighter at each tick.
  scope.Bind<CharacterGroundCheckManager>(engine::PhysicsWorld::Of(scope.TryResolve<engine::Engine>()));
}

}  // namespace Kelvash::Character
