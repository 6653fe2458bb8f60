#pragma once
// A headless world with physics and fighters built in code: a root with the unit,
// body, input and whichever movement abilities a test asks for. Gravity is off
// unless a test wants it, so that a body's velocity is exactly what movement set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AutoRotateToTargetAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/RotationAbilit.h"
#include "tests/game/character/FighterBodyFixture.h"
#include "tests/support/TestWorld.h"

namespace character_tests {

using namespace engine;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::PhysicsCharacter;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Character::Ability::MovementAbility;
using Kelvash::Character::Ability::RotationAbilit;

struct FighterParts {
  GameObject* root = nullptr;
  CharacterUnit* unit = nullptr;
  PhysicsCharacter* body = nullptr;
  Rigidbody* rigidbody = nullptr;
  CapsuleCollider* capsule = nullptr;
  BaseInput* input = nullptr;
  MovementAbility* movement = nullptr;
  RotationAbilit* rotation = nullptr;
  AutoRotateToTargetAbility* autoRotate = nullptr;
  HealthAbility* health = nullptr;
};

struct FighterOptions {
  bool movement = true;
  bool rotation = false;
  bool autoRotate = false;
  bool health = false;
  bool gravity = false;
  float maxSpeed = 5.0f;
  float radius = 0.35f;
  float height = 1.2f;
  /// Adds more to the fighter before its unit is built.
  std::function<void(GameObject&)> extra;
};

class MovementTest : public ::testing::Test {
 protected:
  MovementTest() {
    physics = character_tests::InstallPhysics(world);
  }

  /// A fighter whose capsule's bottom is at `position` (capsule centre height / 2 above it).
  FighterParts Fighter(Vec3 position, FighterOptions o = {}, std::string name = "Fighter") {
    FighterParts f;
    FighterBody body = MakeFighterBody(world, position, std::move(name), o.gravity, o.radius, o.height);
    f.root = body.root;
    f.rigidbody = body.rigidbody;
    f.capsule = body.capsule;
    f.unit = &f.root->AddComponent<CharacterUnit>();
    f.body = &f.root->AddComponent<PhysicsCharacter>();
    f.input = &f.root->AddComponent<BaseInput>();
    if (o.health) f.health = &f.root->AddComponent<HealthAbility>();
    if (o.movement) {
      f.movement = &f.root->AddComponent<MovementAbility>();
      f.movement->SetMaxSpeed(o.maxSpeed);
    }
    if (o.rotation) f.rotation = &f.root->AddComponent<RotationAbilit>();
    if (o.autoRotate) f.autoRotate = &f.root->AddComponent<AutoRotateToTargetAbility>();
    if (o.extra) o.extra(*f.root);
    f.root->SetActive(true);
    return f;
  }

  /// A static box whose top face is at `top`.
  BoxCollider& Floor(float top = 0.0f, bool trigger = false, std::string name = "Floor") {
    GameObject& g = world.Spawn(std::move(name));
    g.GetTransform().SetPosition(Vec3(0.0f, top - 0.5f, 0.0f));
    auto& box = g.AddComponent<BoxCollider>();
    box.SetSize(Vec3(20.0f, 1.0f, 20.0f));
    box.SetIsTrigger(trigger);
    return box;
  }

  static Vec3 Horizontal(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

  testing_support::TestWorld world;
  std::unique_ptr<PhysicsWorld> physics;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace character_tests
