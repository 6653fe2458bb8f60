#pragma once
// A headless world with physics installed from the content settings, and helpers
// that make the few objects the tests need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace physics_tests {

using namespace engine;

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    RegisterPhysicsComponents(world.Registry());
    physics = std::make_unique<PhysicsWorld>(world.GetEngine(), PhysicsSettings::Load(world.Assets()));
  }

  /// A static box whose top face is at `top`.
  BoxCollider& Ground(float top = 0.0f, Vec3 size = Vec3(20.0f, 1.0f, 20.0f), Vec3 at = Vec3(0.0f)) {
    GameObject& g = world.Spawn("Ground");
    g.GetTransform().SetPosition(at + Vec3(0.0f, top - size.y * 0.5f, 0.0f));
    auto& box = g.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }

  /// A dynamic body with a 2 m capsule of radius 0.5 whose bottom is at the object's origin.
  Rigidbody& CapsuleBody(Vec3 position, std::string name = "Capsule") {
    GameObject& g = world.Spawn(std::move(name));
    g.GetTransform().SetPosition(position);
    auto& capsule = g.AddComponent<CapsuleCollider>();
    capsule.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    return g.AddComponent<Rigidbody>();
  }

  /// A fighter's body as the game builds it: a 2 m capsule, a head sphere in front
  /// and a pick-up trigger on a child object.
  struct Fighter {
    Rigidbody* body;
    CapsuleCollider* capsule;
    SphereCollider* head;
  };
  Fighter FighterBody(Vec3 position, Quat rotation) {
    GameObject& g = world.Spawn("Fighter");
    g.GetTransform().SetPositionAndRotation(position, rotation);
    auto& capsule = g.AddComponent<CapsuleCollider>();
    capsule.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    auto& head = g.AddComponent<SphereCollider>();
    head.SetCenter(Vec3(0.0f, 1.3f, 0.25f));
    head.SetRadius(0.45f);
    GameObject& sense = world.Spawn("Sense");
    sense.GetTransform().SetParent(&g.GetTransform(), false);
    auto& trigger = sense.AddComponent<SphereCollider>();
    trigger.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    trigger.SetRadius(0.8f);
    trigger.SetIsTrigger(true);
    return {&g.AddComponent<Rigidbody>(), &capsule, &head};
  }

  Rigidbody& SphereBody(Vec3 position, float radius = 0.5f, std::string name = "Ball") {
    GameObject& g = world.Spawn(std::move(name));
    g.GetTransform().SetPosition(position);
    g.AddComponent<SphereCollider>().SetRadius(radius);
    return g.AddComponent<Rigidbody>();
  }

  testing_support::TestWorld world;
  std::unique_ptr<PhysicsWorld> physics;
};

/// Records every notification its object hears, in order.
class ContactLog final : public Component, public ICollisionListener {
 public:
  struct Entry {
    std::string kind;
    std::string other;
    Collision collision;
  };
  void OnCollisionEnter(const Collision& c) override { Add({"CollisionEnter", NameOf(c.GetCollider()), c}); }
  void OnCollisionExit(const Collision& c) override { Add({"CollisionExit", NameOf(c.GetCollider()), c}); }
  void OnTriggerEnter(Collider& other) override { Add({"TriggerEnter", other.Name(), {}}); }
  void OnTriggerExit(Collider& other) override { Add({"TriggerExit", other.Name(), {}}); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind;
    return n;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> k;
    for (const auto& e : entries) k.push_back(e.kind);
    return k;
  }
  std::vector<Entry> entries;
  /// Also gets each kind: for logs whose object the test destroys.
  std::vector<std::string>* mirror = nullptr;

 private:
  void Add(Entry e) {
    if (mirror) mirror->push_back(e.kind);
    entries.push_back(std::move(e));
  }
  static std::string NameOf(const Collider* c) { return c ? c->Name() : "<gone>"; }
};

}  // namespace physics_tests
