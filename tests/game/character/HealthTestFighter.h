#pragma once
// Small fighters for the health, buff, hit and damage-number tests, built in code:
// a unit with a body (no physics world, so velocities stay exactly as set), its
// input and health, and whichever other abilities a test asks for.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/BuffAbility.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/GetCollisionHitAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/character/ability/RotationAbilit.h"
#include "game/character/ability/Weapon.h"
#include "tests/support/TestWorld.h"

namespace health_tests {

namespace ka = Kelvash::Character::Ability;
using Kelvash::Character::CharacterUnit;

struct FighterOptions {
  bool health = true;
  bool buffs = true;
  bool hitReaction = true;
  bool locomotion = false;  // movement, rotation, dash
  bool attack = false;      // attack ability with one "Glove01" step
  bool player = false;
  float startHealth = 100.0f;
  /// Adds more components to the root before it is switched on.
  std::function<void(engine::GameObject&)> beforeActivation;
};

struct Fighter {
  engine::GameObject* root = nullptr;
  CharacterUnit* unit = nullptr;
  engine::Rigidbody* body = nullptr;
  ka::BaseInput* input = nullptr;
  ka::BuffAbility* buffs = nullptr;
  ka::HealthAbility* health = nullptr;
  GetCollisionHitAbility* hit = nullptr;
  ka::CharacterAnimatorAbility* animatorAbility = nullptr;
  engine::Animator* animator = nullptr;
  ka::MovementAbility* movement = nullptr;
  ka::RotationAbilit* rotation = nullptr;
  DashAbility* dash = nullptr;
  ka::AttackAbility* attack = nullptr;
};

/// A camera 6 m up and 10 m behind the origin, looking at it: the view the health bars
/// and damage numbers are placed for on screen.
inline engine::Camera& SpawnArenaCamera(testing_support::TestWorld& world) {
  engine::GameObject& cam = world.Spawn("Camera");
  cam.GetTransform().SetPosition({0.0f, 6.0f, -10.0f});
  cam.GetTransform().SetRotation(engine::Rotation::LookRotation(engine::Vec3(0.0f, -6.0f, 10.0f)));
  return cam.AddComponent<engine::Camera>();
}

/// A controller with just the parameters the hit reaction writes.
inline engine::AnimatorControllerPtr HitParametersController() {
  static const engine::AnimatorControllerPtr controller = engine::ParseAnimatorController(
      nlohmann::json::parse(R"({
        "parameters": [ {"name": "hit", "type": "bool"}, {"name": "hitAnimSpeed", "type": "float", "default": 1},
                        {"name": "Attack", "type": "bool"}, {"name": "speed", "type": "float"} ],
        "states": [ {"name": "Idle", "duration": 1, "loop": true} ] })"),
      "HitParameters");
  return controller;
}

/// Builds the fighter inactive, switches it on and steps one frame (construction, then initialization).
inline Fighter MakeFighter(testing_support::TestWorld& world, const std::string& name, FighterOptions o = {}) {
  Fighter f;
  f.root = &world.Spawn(name);
  f.root->SetActive(false);
  f.unit = &f.root->AddComponent<CharacterUnit>();
  f.body = &f.root->AddComponent<engine::Rigidbody>();
  f.body->SetUseGravity(false);
  auto& physics = f.root->AddComponent<Kelvash::Character::PhysicsCharacter>();
  physics.SetRigidbody(f.body);
  f.unit->SetPhysicsCharacter(&physics);
  f.animator = &f.root->AddComponent<engine::Animator>();
  f.animator->SetController(HitParametersController());
  f.animatorAbility = &f.root->AddComponent<ka::CharacterAnimatorAbility>();
  f.animatorAbility->SetAnimatorComponent(f.animator);
  f.input = &f.root->AddComponent<ka::BaseInput>();
  if (o.buffs) f.buffs = &f.root->AddComponent<ka::BuffAbility>();
  if (o.health) {
    f.health = &f.root->AddComponent<ka::HealthAbility>();
    f.health->SetStartHealth(o.startHealth);
  }
  if (o.hitReaction) f.hit = &f.root->AddComponent<GetCollisionHitAbility>();
  if (o.locomotion) {
    f.movement = &f.root->AddComponent<ka::MovementAbility>();
    f.rotation = &f.root->AddComponent<ka::RotationAbilit>();
    f.dash = &f.root->AddComponent<DashAbility>();
  }
  if (o.attack) {
    engine::GameObject& glove = engine::GameObject::Create("Glove01", f.root);
    auto& weapon = glove.AddComponent<Weapon>();
    weapon.ID = "Glove01";
    weapon.ComboAttacks.emplace_back();
    f.attack = &f.root->AddComponent<ka::AttackAbility>();
    f.attack->SetWeapons({&weapon});
  }
  if (o.player) f.root->AddComponent<ka::PlayerAbility>();
  if (o.beforeActivation) o.beforeActivation(*f.root);
  f.root->SetActive(true);
  world.Step();
  return f;
}

/// A hit from `source` (null: harm from the arena).
inline ka::Damage HitFrom(CharacterUnit* source, float value, bool inDeactivated = false) {
  ka::Damage d;
  d.DamageValue = value;
  d.Source = source;
  d.SourcePosition = source ? source->Position() : engine::Vec3(0.0f);
  d.DamageInDeactivated = inDeactivated;
  return d;
}

}  // namespace health_tests
