// Scene and prefab files: built against the game's own components and content, a
// file either builds or stops with one ContentError.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinComponents.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiComponents.h"
#include "game/character/CharacterComponents.h"

namespace {

// A headless engine with content, physics and the component kinds registered, so that files can
// use them.
struct World {
  World() {
    fuzz::Quiet();
    engine::EngineSettings settings;
    settings.headless = true;
    settings.contentDir = KELVASH_CONTENT_DIR;
    engine = std::make_unique<engine::Engine>(settings);
    assets = std::make_unique<engine::AssetDatabase>(KELVASH_CONTENT_DIR);
    assets->InstallSceneBuilder(engine->Scenes());
    engine::RegisterBuiltinComponents(assets->Registry());
    engine::RegisterPhysicsComponents(assets->Registry());
    physics = std::make_unique<engine::PhysicsWorld>(*engine, engine::PhysicsSettings::Load(*assets));
    engine::RegisterUiComponents(assets->Registry());
    Kelvash::Character::RegisterCharacterComponents(assets->Registry());
    // The process id keeps fuzzers running side by side from writing over each other's scene file.
    scenePath = "/dev/shm/kelvash-fuzz-" + std::to_string(::getpid()) + ".json";
  }
  // Declared first so that it is destroyed last: the physics world was built on a reference to
  // this engine.
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::AssetDatabase> assets;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::string scenePath;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call and kept for the process, so later inputs skip the start-up work.
  static World world;
  if (size < 1) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  // The lowest bit of the first byte picks the path: 3 builds a prefab, 2 loads a scene. That byte
  // is not part of the text.
  if (data[0] & 1) {
    // A prefab: built detached, then dropped.
    fuzz::ExpectContentErrorsOnly([&] {
      engine::PrefabPtr prefab = world.assets->PrefabFromText(text, "fuzz.json");
      std::unique_ptr<engine::GameObject> object = engine::BuildPrefab(*prefab);
    });
  } else {
    // A scene file: loaded, one frame stepped, unloaded.
    std::ofstream(world.scenePath, std::ios::binary | std::ios::trunc) << text;
    // The temporary stream above closed its file at the end of the statement, so the text is
    // written out before LoadScene opens it.
    fuzz::ExpectContentErrorsOnly([&] {
      engine::Scene& scene = world.engine->Scenes().LoadScene(world.scenePath);
      world.engine->Step(0.02f);
      world.engine->Scenes().UnloadScene(scene);
    });
  }
  return 0;
}
