/*
 * Assembles fighters in code for the ragdoll, dash and stabilisation tests and owns the world and
 * physics they run in. A test fills in Options, and Fighter() adds the matching components to one
 * root object, wires them together, activates the root, runs one world step and returns the
 * pointers as Parts. Tests then build hits with HitFrom(), pass them to the fighter's health and
 * step the world to let time pass. The order inside Fighter() matters, because abilities are
 * configured while they are being added and activation comes last.
 */
#pragma once
// Fighters built in code for the ragdoll, kill zone, dash and pick-up tests: a
// headless world with physics, and a root with the unit, body (capsule and
// sphere), input, health and whichever other abilities a test asks for. Gravity
// is off unless a test wants it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/BuffAbility.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/DropoutAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/PickUpAbility.h"
#include "game/character/ability/RagdollAbility.h"
#include "game/character/ability/RigStabilizationAbility.h"
#include "game/character/ability/RotationAbilit.h"
#include "game/character/ability/Weapon.h"
#include "tests/game/character/FighterBodyFixture.h"
#include "tests/support/TestWorld.h"

namespace ragdoll_tests {

using namespace engine;
namespace ka = Kelvash::Character::Ability;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::PhysicsCharacter;

// Plain pointers into one fighter's objects, owning nothing, so they must not be used after the
// fighter is destroyed. Fields for abilities that Options did not ask for stay null: health is
// null when Options::health is false, and limbBone is null without a ragdoll.
struct Parts {
  GameObject* root = nullptr;
  CharacterUnit* unit = nullptr;
  PhysicsCharacter* body = nullptr;
  Rigidbody* rigidbody = nullptr;
  CapsuleCollider* capsule = nullptr;
  SphereCollider* sphere = nullptr;
  Animator* animator = nullptr;
  ka::CharacterAnimatorAbility* animatorAbility = nullptr;
  ka::BaseInput* input = nullptr;
  ka::HealthAbility* health = nullptr;
  ka::BuffAbility* buffs = nullptr;
  ka::MovementAbility* movement = nullptr;
  ka::RotationAbilit* rotation = nullptr;
  DashAbility* dash = nullptr;
  ka::RigStabilizationAbility* stabilization = nullptr;
  RagdollAbility* ragdoll = nullptr;
  ka::DropoutAbility* dropout = nullptr;
  ka::PickUpAbility* pickUp = nullptr;
  ka::AttackAbility* attack = nullptr;
  GameObject* limbBone = nullptr;  // "Rig/Arm", posed by the ragdoll once limp
};

// The defaults give a fighter with health and no other optional ability. Passing {} therefore
// yields a plain body that can be hurt and can act as the source of a hit.
struct Options {
  bool gravity = false;
  bool health = true;
  bool locomotion = false;  // movement, rotation, dash
  bool stabilization = false;
  bool ragdoll = false;
  bool dropout = false;
  bool pickUp = false;
  std::vector<std::string> weapons;  // attack ability carrying these ids (first one worn)
};

// The controller is parsed on the first call and then shared by every fighter, since it is a
// function-local static. It declares the parameters and a single looping Idle state without
// transitions, so setting a parameter cannot move the animator to another state.
inline AnimatorControllerPtr ParametersController() {
  static const AnimatorControllerPtr controller = ParseAnimatorController(nlohmann::json::parse(R"({
        "parameters": [ {"name": "hit", "type": "bool"}, {"name": "hitAnimSpeed", "type": "float", "default": 1},
                        {"name": "Attack", "type": "bool"}, {"name": "speed", "type": "float"} ],
        "states": [ {"name": "Idle", "duration": 1, "loop": true} ] })"),
                                                                          "RagdollDashParameters");
  return controller;
}

class RagdollDashTest : public ::testing::Test {
 protected:
  RagdollDashTest() {
    // The world is already constructed here, because it is declared before physics.
    physics = character_tests::InstallPhysics(world);
  }

  /// A fighter whose feet are at `position`: capsule radius 0.35, height 1.2, mass 1.
  Parts Fighter(Vec3 position, Options o = {}, std::string name = "Fighter") {
    Parts f;
    character_tests::FighterBody body = character_tests::MakeFighterBody(world, position, std::move(name), o.gravity);
    f.root = body.root;
    f.rigidbody = body.rigidbody;
    f.capsule = body.capsule;
    f.sphere = &f.root->AddComponent<SphereCollider>();
    f.sphere->SetRadius(0.3f);
    // Centred at half the capsule's height of 1.2. With radius 0.3 the sphere spans heights 0.3 to
    // 0.9 above the feet.
    f.sphere->SetCenter(Vec3(0.0f, 0.6f, 0.0f));
    f.unit = &f.root->AddComponent<CharacterUnit>();
    f.body = &f.root->AddComponent<PhysicsCharacter>();
    f.animator = &f.root->AddComponent<Animator>();
    f.animator->SetController(ParametersController());
    f.animatorAbility = &f.root->AddComponent<ka::CharacterAnimatorAbility>();
    f.animatorAbility->SetAnimatorComponent(f.animator);
    f.input = &f.root->AddComponent<ka::BaseInput>();
    f.buffs = &f.root->AddComponent<ka::BuffAbility>();
    if (o.health) {
      f.health = &f.root->AddComponent<ka::HealthAbility>();
      // The tests' numbers rest on this value: a hit of 30 leaves the fighter alive with 70, and a
      // hit of 100 kills it exactly.
      f.health->SetStartHealth(100.0f);
    }
    if (o.locomotion) {
      f.movement = &f.root->AddComponent<ka::MovementAbility>();
      f.movement->SetMaxSpeed(5.0f);
      f.rotation = &f.root->AddComponent<ka::RotationAbilit>();
      f.dash = &f.root->AddComponent<DashAbility>();
      f.dash->SetDashSpeed(8.0f);
    }
    if (o.stabilization) f.stabilization = &f.root->AddComponent<ka::RigStabilizationAbility>();
    if (o.ragdoll) {
      // The object names form the paths that the limb descriptions use below. "Rig/Chest" and
      // "Rig/Arm" are relative to the root, so renaming an object means changing its limb's bone
      // as well.
      GameObject& rig = GameObject::Create("Rig", f.root);
      GameObject& chest = GameObject::Create("Chest", &rig);
      chest.GetTransform().SetLocalPosition(Vec3(0.0f, 0.8f, 0.0f));
      f.limbBone = &GameObject::Create("Arm", &rig);
      f.limbBone->GetTransform().SetLocalPosition(Vec3(0.4f, 0.8f, 0.0f));
      // On the root like the others: an ability on a child object would be an
      // inner ability of every root ability and go off whenever one of them does.
      f.ragdoll = &f.root->AddComponent<RagdollAbility>();
      RagdollAbility::LimbDescription torso;
      torso.bone = "Rig/Chest";
      torso.size = Vec3(0.5f, 0.6f, 0.3f);
      torso.mass = 4.0f;
      RagdollAbility::LimbDescription arm;
      arm.bone = "Rig/Arm";
      arm.shape = RagdollAbility::LimbDescription::Shape::Capsule;
      arm.radius = 0.08f;
      arm.height = 0.5f;
      arm.mass = 1.0f;
      // The order fixes the limb indices that tests use: 0 is the torso and 1 is the arm. The list
      // is filled before the root is activated further down.
      f.ragdoll->limbs = {torso, arm};
    }
    if (o.dropout) f.dropout = &f.root->AddComponent<ka::DropoutAbility>();
    if (o.pickUp) f.pickUp = &f.root->AddComponent<ka::PickUpAbility>();
    if (!o.weapons.empty()) {
      std::vector<Weapon*> weapons;
      for (const std::string& id : o.weapons) {
        // Each weapon sits on its own child object named after its id, and the list keeps the
        // order of Options::weapons.
        GameObject& g = GameObject::Create(id, f.root);
        auto& w = g.AddComponent<Weapon>();
        w.ID = id;
        // Adds one default-constructed combo attack, so the weapon's list is not empty.
        w.ComboAttacks.emplace_back();
        weapons.push_back(&w);
      }
      f.attack = &f.root->AddComponent<ka::AttackAbility>();
      f.attack->SetWeapons(weapons);
    }
    // Activation waits until every component has been added and configured. The step that follows
    // means the returned fighter has already lived one frame, so with gravity on it may have moved
    // slightly from the requested position.
    f.root->SetActive(true);
    world.Step();
    return f;
  }

  /// A static box whose top face is at `top`.
  BoxCollider& Floor(float top = 0.0f, std::string name = "Floor") {
    GameObject& g = world.Spawn(std::move(name));
    g.SetLayer(LayerMask::NameToLayer("Tile"));
    // The box is 1 high, so its centre lies half a unit below the wanted top. For top = 0 the
    // centre is at y = -0.5 and the box fills -1 to 0.
    g.GetTransform().SetPosition(Vec3(0.0f, top - 0.5f, 0.0f));
    auto& box = g.AddComponent<BoxCollider>();
    box.SetSize(Vec3(20.0f, 1.0f, 20.0f));
    return box;
  }

  /// A hit from `source` (null: harm from the arena).
  static ka::Damage HitFrom(CharacterUnit* source, float value, Vec3 from = Vec3(0.0f), bool inDeactivated = false) {
    ka::Damage d;
    d.DamageValue = value;
    d.Source = source;
    // A source unit's own position wins, and `from` counts only when source is null.
    // HitFrom(nullptr, 10, (-1, 0, 0)) thus gives a hit that has a position but no unit behind it.
    d.SourcePosition = source ? source->Position() : from;
    d.DamageInDeactivated = inDeactivated;
    return d;
  }

  // Declared before physics, so physics is destroyed first, while the world it was installed in
  // still exists.
  testing_support::TestWorld world;
  std::unique_ptr<PhysicsWorld> physics;
};

// Rotates the up axis by q and measures its angle to world up, so turning about the vertical does
// not count. A 45 degree tilt reads 45 at any heading.
inline float TiltDegrees(Quat q) { return Vec::Angle(q * Vec3(0.0f, 1.0f, 0.0f), Vector3::Up); }

// Compares each axis on its own, so a failure names the axis. The tolerance is per component and
// not a distance: with 0.05 the points may lie up to about 0.087 apart.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace ragdoll_tests
