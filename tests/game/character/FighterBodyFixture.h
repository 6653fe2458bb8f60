#pragma once
// The physical body every fighter fixture starts from: physics installed into a
// test world, and an inactive fighter root standing at a point, on the Fighter
// layer, upright (rotation frozen about x and z) with its capsule.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace character_tests {

inline std::unique_ptr<engine::PhysicsWorld> InstallPhysics(testing_support::TestWorld& world) {
  engine::RegisterPhysicsComponents(world.Registry());
  return std::make_unique<engine::PhysicsWorld>(world.GetEngine(), engine::PhysicsSettings::Load(world.Assets()));
}

struct FighterBody {
  engine::GameObject* root = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
};

/// The capsule's bottom is at `feet`; the root stays off so the caller can add its
/// abilities before anything is built.
inline FighterBody MakeFighterBody(testing_support::TestWorld& world, engine::Vec3 feet, std::string name,
                                   bool gravity, float radius = 0.35f, float height = 1.2f) {
  using namespace engine;
  FighterBody f;
  f.root = &world.Spawn(std::move(name));
  f.root->SetActive(false);
  f.root->GetTransform().SetPosition(feet);
  f.root->SetLayer(LayerMask::NameToLayer("Fighter"));
  f.rigidbody = &f.root->AddComponent<Rigidbody>();
  f.rigidbody->SetUseGravity(gravity);
  f.rigidbody->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  f.capsule = &f.root->AddComponent<CapsuleCollider>();
  f.capsule->SetRadius(radius);
  f.capsule->SetHeight(height);
  f.capsule->SetCenter(Vec3(0.0f, height * 0.5f, 0.0f));
  return f;
}

}  // namespace character_tests
