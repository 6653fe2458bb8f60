/*
 * Starts the game's engine without a window inside a test process and steps it by hand. Both
 * public constructors first run the private one, which builds the engine, the assets and the
 * modules, each on top of those before. Then one adds the composition root and the other a bare
 * project scope, so exactly one of the two is set, and Project() relies on that.
 */
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameComposition.h"
#include "app/Modules.h"
#include "engine/input/Input.h"
#include "game/character/CharacterComponents.h"
#include "game/core/di/SceneContext.h"

namespace testing_support {

namespace {

app::AppOptions HeadlessOn(const std::filesystem::path& dataDir) {
  app::AppOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  return options;
}

}  // namespace

HeadlessGame::HeadlessGame(const app::AppOptions& options) {
  engine::Input::Reset();
  engine::EngineSettings settings;
  settings.headless = true;
  settings.contentDir = KELVASH_TEST_CONTENT_DIR;
  _engine = std::make_unique<engine::Engine>(settings);
  _assets = std::make_unique<engine::AssetDatabase>(settings.contentDir);
  _assets->InstallSceneBuilder(_engine->Scenes());
  _modules = std::make_unique<app::Modules>(*_engine, *_assets, options);
}

HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir) : HeadlessGame(HeadlessOn(dataDir)) {
  _composition = std::make_unique<app::GameComposition>(*_engine, *_assets, HeadlessOn(dataDir), _modules->HasWindow());
}

HeadlessGame::HeadlessGame(const SandboxServices& sandbox) : HeadlessGame(HeadlessOn({})) {
  _project = std::make_unique<Kelvash::Core::ProjectContext>(*_engine);
  // Runs before Start() so the test's own bindings are there when the project starts; an empty
  // function is skipped, as calling it would throw.
  if (sandbox.beforeStart) sandbox.beforeStart(*_project);
  _project->Installers().Register("SandboxInstaller", &Kelvash::Character::BindCharacterLevelServices);
  Kelvash::Core::RegisterSceneContext(_assets->Registry(), *_project);
  _project->Start();
}

HeadlessGame::~HeadlessGame() {
  _engine->Shutdown();
  _composition.reset();
  _project.reset();
  _modules.reset();
  _assets.reset();
  _engine.reset();
  engine::Input::Reset();
}

std::filesystem::path HeadlessGame::FreshDataDir(std::string_view name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel runs apart. Name "save" in process 41 and test Menu.Opens gives
  // kelvash-save-41-Menu-Opens.
  std::string leaf = "kelvash-" + std::string(name) + "-" + std::to_string(::getpid());
  if (test) leaf += std::string("-") + test->test_suite_name() + "-" + test->name();
  for (char& c : leaf)
    if (c == '/') c = '_';  // parameterised tests are named "Suite/Case/0"
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / leaf;
  // Removes the folder without making it again. A second call with the same name in one test wipes
  // what the first run saved, so keep the path for a restart.
  std::filesystem::remove_all(dir);
  return dir;
}

Kelvash::Core::ProjectContext& HeadlessGame::Project() {
  return _composition ? _composition->Project() : *_project;
}

void HeadlessGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) _engine->Step(0.02f);
}

engine::Scene& HeadlessGame::LoadScene(const std::string& name) { return _engine->Scenes().LoadScene(name); }

engine::GameObject* HeadlessGame::Find(const std::string& path) {
  engine::Scene* scene = _engine->Scenes().GetActiveScene();
  return scene ? scene->Find(path) : nullptr;
}

}  // namespace testing_support
