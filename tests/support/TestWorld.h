#pragma once
// A headless world for tests: an engine stepping fixed 0.02 s frames, the content
// folder's assets with the built-in components registered, and a log capture.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace testing_support {

class TestWorld {
 public:
  explicit TestWorld(std::string contentDir = KELVASH_TEST_CONTENT_DIR);
  ~TestWorld();

  engine::Engine& GetEngine() { return *_engine; }
  engine::AssetDatabase& Assets() { return *_assets; }
  engine::ComponentRegistry& Registry() { return _assets->Registry(); }
  engine::SceneManager& Scenes() { return _engine->Scenes(); }
  engine::LogCapture& Logs() { return _log; }

  /// Steps `frames` frames of the fixed delta (0.02 s).
  void Step(int frames = 1);
  /// Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(float seconds);

  /// Loads a scene written inline (saved to a temporary file named `name`.json).
  engine::Scene& LoadSceneText(std::string_view json, std::string name = "TestScene",
                               engine::LoadSceneMode mode = engine::LoadSceneMode::Additive);
  /// Writes a scene file to the temporary folder and returns its path.
  std::string WriteTempFile(std::string_view fileName, std::string_view text);
  engine::PrefabPtr PrefabFromText(std::string_view json, std::string name = "test-prefab.json");

  /// A new object at the root of the active scene.
  engine::GameObject& Spawn(std::string name = "Object");

 private:
  engine::LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::AssetDatabase> _assets;
  std::string _tempDir;
};

}  // namespace testing_support
