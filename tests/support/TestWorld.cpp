/*
 * Builds a headless engine and an asset database for a test, which then advances time by stepping
 * frames itself. Scene text is saved to a file first because it is loaded by path; the temporary
 * folder is made on the first write and removed with the world.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/BuiltinComponents.h"
#include "engine/core/Random.h"

namespace fs = std::filesystem;

namespace testing_support {

TestWorld::TestWorld(std::string contentDir) {
  engine::Log::SetConsoleEnabled(std::getenv("KELVASH_TEST_LOG") != nullptr);
  // A fixed seed makes the random draws repeat from run to run.
  engine::Random::InitState(12345);
  engine::EngineSettings settings;
  settings.headless = true;
  settings.contentDir = contentDir;
  _engine = std::make_unique<engine::Engine>(settings);
  _assets = std::make_unique<engine::AssetDatabase>(contentDir);
  _assets->InstallSceneBuilder(_engine->Scenes());
  engine::RegisterBuiltinComponents(_assets->Registry());
}

TestWorld::~TestWorld() {
  _engine->Shutdown();
  // The engine goes first because its scene manager holds the builder installed by the asset
  // database. Member order alone would release the assets first.
  _engine.reset();
  _assets.reset();
  if (!_tempDir.empty()) {
    std::error_code ec;
    fs::remove_all(_tempDir, ec);
  }
}

void TestWorld::Step(int frames) { _engine->StepFrames(frames); }

void TestWorld::StepSeconds(float seconds) {
  // Adding 0.5 keeps a quotient such as 24.9999 from being cut to 24; 0.5 s at 0.02 s per frame
  // gives 25.
  int frames = static_cast<int>(seconds / _engine->Settings().fixedDeltaTime + 0.5f);
  Step(frames < 1 ? 1 : frames);
}

std::string TestWorld::WriteTempFile(std::string_view fileName, std::string_view text) {
  if (_tempDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "kelvash-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _tempDir = pattern;
  }
  fs::path path = fs::path(_tempDir) / fileName;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

engine::Scene& TestWorld::LoadSceneText(std::string_view json, std::string name, engine::LoadSceneMode mode) {
  return _engine->Scenes().LoadScene(WriteTempFile(name + ".json", json), mode);
}

engine::PrefabPtr TestWorld::PrefabFromText(std::string_view json, std::string name) {
  return _assets->PrefabFromText(json, std::move(name));
}

engine::GameObject& TestWorld::Spawn(std::string name) { return engine::GameObject::Create(std::move(name)); }

}  // namespace testing_support
