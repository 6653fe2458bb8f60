#pragma once
// A headless world for the arena's pieces: physics, tweens, the framework's
// scheduler and pool, and every render, fighter and piece component registered,
// so that tests can build pieces from the same JSON the levels use.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenSystem.h"
#include "framework/unit_framework/FrameworkComponents.h"
#include "game/character/CharacterComponents.h"
#include "game/level/platform/PieceComponents.h"
#include "tests/support/TestWorld.h"

namespace level_tests {

class PiecesTest : public ::testing::Test {
 protected:
  PiecesTest() {
    engine::RegisterRenderComponents(world.Registry());
    engine::RegisterPhysicsComponents(world.Registry());
    physics = std::make_unique<engine::PhysicsWorld>(world.GetEngine(), engine::PhysicsSettings::Load(world.Assets()));
    tweens = std::make_unique<engine::TweenSystem>(world.GetEngine());
    Torvane::RegisterFrameworkComponents(world.Registry());
    Kelvash::Character::RegisterCharacterComponents(world.Registry());
    Kelvash::Level::RegisterLevelPieceComponents(world.Registry());
  }
  // Scenes unload (and pieces switch off) while tweens and physics still exist.
  ~PiecesTest() override { world.GetEngine().Shutdown(); }

  /// Loads `objects` (the inside of a scene's "objects" array) as a scene.
  engine::Scene& LoadObjects(std::string_view objects, std::string name = "PiecesScene") {
    return world.LoadSceneText(std::string(R"({"name": ")") + name + R"(", "objects": [)" + std::string(objects) + "]}",
                               name);
  }
  /// The component T on the object at `path` ("Root/Child") of `scene`.
  template <class T>
  static T& Find(engine::Scene& scene, std::string_view path) {
    engine::GameObject* object = scene.Find(path);
    T* t = object ? object->GetComponent<T>() : nullptr;
    if (!t) throw std::runtime_error("no such component on " + std::string(path));
    return *t;
  }

  testing_support::TestWorld world;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::TweenSystem> tweens;
};

}  // namespace level_tests
