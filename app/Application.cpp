#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/GameComposition.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace app {

namespace {
// A window opens on the menus; a headless run without --scene plays the sandbox.
constexpr const char* kFirstScene = "MainScene";
constexpr const char* kFirstHeadlessScene = "Sandbox";
// A headless run without --frames plays this long (10 minutes of game time) at most.
constexpr int kHeadlessDefaultFrames = 30000;

void PrintProgress(int frame, int total) {
  std::printf("frame %d/%d  t=%.1fs  objects=%zu\n", frame, total, engine::Time::TimeSinceStart(),
              engine::Object::LiveCount());
  std::fflush(stdout);
}
}  // namespace

int Run(const AppOptions& options, const char* executablePath) {
  engine::LogLevel level = engine::LogLevel::Info;
  engine::Log::ParseLevel(options.logLevel, level);
  engine::Log::SetMinimumLevel(level);

  std::string contentDir = engine::FindContentDir(options.contentDir, executablePath ? executablePath : "");
  if (contentDir.empty()) {
    std::fprintf(stderr, "kelvash: the content folder was not found (use --content-dir)\n");
    return 2;
  }
  engine::Random::InitState(options.seed.value_or(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count())));

  engine::EngineSettings settings;
  settings.headless = options.headless;
  settings.contentDir = contentDir;
  settings.dataDir = options.dataDir;
  engine::Engine engine(settings);
  engine::AssetDatabase assets(contentDir);
  assets.InstallSceneBuilder(engine.Scenes());
  Modules modules(engine, assets, options);
  std::unique_ptr<GameComposition> game;
  try {
    game = std::make_unique<GameComposition>(engine, assets, options, modules.HasWindow());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvash: %s\n", e.what());
    return 1;
  }

  const bool windowed = modules.HasWindow();
  std::string scene = !options.scene.empty() ? options.scene : windowed ? kFirstScene : kFirstHeadlessScene;
  try {
    engine.Scenes().LoadScene(scene);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvash: %s\n", e.what());
    return 1;
  }

  const int total = options.frames > 0 ? options.frames : (windowed ? 0 : kHeadlessDefaultFrames);
  if (!windowed) std::printf("kelvash: headless, scene '%s', %d frames\n", scene.c_str(), total);

  auto last = std::chrono::steady_clock::now();
  int frame = 0;
  while (!engine.QuitRequested() && (total == 0 || frame < total)) {
    if (windowed) {
      if (!modules.PumpWindow()) break;
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Step(options.fixedDelta ? settings.fixedDeltaTime : dt);
    } else {
      engine.Step(settings.fixedDeltaTime);
    }
    ++frame;
    if (!windowed && frame % 250 == 0) PrintProgress(frame, total);
  }
  if (!windowed) std::printf("kelvash: stopped after %d frames\n", frame);

  int code = 0;
  if (!options.screenshot.empty() && !modules.SaveScreenshot(options.screenshot)) code = 1;
  engine.Shutdown();
  game.reset();
  return code;
}

}  // namespace app
