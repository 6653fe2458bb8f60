#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/ExitCodes.h"
#include "app/FrameRateReport.h"
#include "app/GameComposition.h"
#include "app/GameRuntime.h"
#include "app/HeadlessMatch.h"
#include "app/Modules.h"
#include "app/SaveNoticeBanner.h"
#include "app/StopSignals.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/FatalError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace app {

namespace {
// A window opens on the menus; a headless run without --scene plays a match to its end.
constexpr const char* kFirstScene = "MainScene";
constexpr const char* kFirstHeadlessScene = "Sandbox";

void PrintProgress(int frame, int total) {
  if (total > 0)
    std::printf("frame %d/%d  t=%.1fs  objects=%zu\n", frame, total, engine::Time::TimeSinceStart(),
                engine::Object::LiveCount());
  else
    std::printf("frame %d  t=%.1fs  objects=%zu\n", frame, engine::Time::TimeSinceStart(),
                engine::Object::LiveCount());
  std::fflush(stdout);
}

// A mistake on the command line: one line, exit 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ResolveContentDir(const AppOptions& options, const char* executablePath) {
  std::error_code ec;
  if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec))
    throw UsageError("--content-dir: '" + options.contentDir + "' is not a folder");
  if (!options.contentDir.empty() && !std::filesystem::is_directory(std::filesystem::path(options.contentDir) / "scenes", ec))
    throw UsageError("--content-dir: '" + options.contentDir + "' holds no game content (no scenes folder)");
  std::string dir = engine::FindContentDir(options.contentDir, executablePath ? executablePath : "");
  if (dir.empty()) throw UsageError("the content folder was not found (use --content-dir)");
  return dir;
}

std::string ResolveScene(engine::AssetDatabase& assets, const std::string& scene) {
  std::string path = assets.GetSceneBuilder().Resolve(scene);
  if (path.empty())
    throw UsageError("--scene: '" + scene + "' is neither a scene in content/scenes nor a scene file");
  return path;
}

// A batch can run for many minutes: a level or report file that cannot work is refused
// before the first match, not after the last.
void CheckMatchOptions(const AppOptions& options, const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!options.level.empty() && options.level != "random" &&
      !fs::is_regular_file(fs::path(contentDir) / "scenes" / (options.level + ".json"), ec) &&
      !fs::is_regular_file(options.level, ec))
    throw UsageError("--level: '" + options.level + "' is neither a level in content/scenes nor 'random'");
  if (options.report.empty()) return;
  const fs::path folder = fs::absolute(options.report, ec).parent_path();
  if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0)
    throw UsageError("--report: cannot write '" + options.report + "': its folder does not exist or is not writable");
}

int RunGame(const AppOptions& options, const char* executablePath) {
  engine::LogLevel level = engine::LogLevel::Warning;
  engine::Log::ParseLevel(options.logLevel, level);
  engine::Log::SetMinimumLevel(level);

  const std::string contentDir = ResolveContentDir(options, executablePath);
  if (!options.scene.empty() && !options.level.empty()) throw UsageError("give --scene or --level, not both");
  CheckMatchOptions(options, contentDir);
  // Headless matches play to their end, each from a fresh engine.
  if (WantsHeadlessMatches(options)) return RunHeadlessMatches(options, contentDir);
  const uint32_t seed = options.seed.value_or(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::Random::InitState(seed);

  GameRuntime runtime(options, contentDir);
  engine::Engine& engine = runtime.engine;
  engine::AssetDatabase& assets = runtime.assets;
  Modules& modules = runtime.modules;
  GameComposition& game = runtime.game;
  const bool windowed = modules.HasWindow();
  const std::string scene = !options.scene.empty()   ? options.scene
                            : !options.level.empty() ? ResolveLevelName(options.level, seed)
                            : windowed               ? kFirstScene
                                                     : kFirstHeadlessScene;
  engine.Scenes().LoadScene(ResolveScene(assets, scene));
  if (options.autoplay.value_or(!windowed))
    if (engine::Scene* active = engine.Scenes().GetActiveScene()) AttachAutoplay(*active);

  const int total = options.frames ? *options.frames : (windowed ? 0 : kHeadlessDefaultFrames);
  if (!windowed) {
    if (total > 0)
      std::printf("kelvash: headless, scene '%s', %d frames\n", scene.c_str(), total);
    else
      std::printf("kelvash: headless, scene '%s', until it ends\n", scene.c_str());
  }

  FrameRateReport frameRate(total);
  auto last = std::chrono::steady_clock::now();
  int frame = 0;
  while (!engine.QuitRequested() && (total == 0 || frame < total) && !StopSignal() &&
         !engine::FatalErrors::First()) {
    if (windowed) {
      if (!modules.PumpWindow()) break;
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Step(options.fixedDelta ? engine.Settings().fixedDeltaTime : dt);
      frameRate.FrameDone(modules.LastSceneStats());
    } else {
      engine.Step(engine.Settings().fixedDeltaTime);
    }
    ++frame;
    // After the first frame, so that a menu that shows the save's notice itself has taken it.
    if (frame == 1)
      if (std::string notice = game.TakeSaveNotice(); !notice.empty()) ShowSaveNotice(assets, notice);
    if (!windowed && frame % 250 == 0) PrintProgress(frame, total);
    // --frames 0 without a window: a level's run ends once its match is over and paid
    // (looked at once a second of game time; the search walks the scene).
    if (!windowed && total == 0 && frame % 50 == 0)
      if (engine::Scene* active = engine.Scenes().GetActiveScene(); active && MatchOver(*active)) break;
  }
  // What the owners asked for in the last frame is written before anything is torn down.
  game.SaveNow();
  if (auto fatal = engine::FatalErrors::First()) throw engine::FatalError(*fatal);
  if (!windowed) std::printf("kelvash: stopped after %d frames\n", frame);
  if (windowed)
    if (std::string line = frameRate.Summary(); !line.empty()) engine::Log::Info(line);

  int code = kExitOk;
  if (const int signal = StopSignal()) code = kExitSignalBase + signal;
  if (!options.screenshot.empty() && !modules.SaveScreenshot(options.screenshot)) code = kExitContentError;
  engine.Shutdown();
  return code;
}
}  // namespace

int Run(const AppOptions& options, const char* executablePath) {
  // Content errors found anywhere (start-up, a frame, a routine) end the run with
  // their one line; nothing escapes as an abort.
  engine::FatalErrors::Clear();
  engine::FatalErrors::SetCollecting(true);
  InstallStopSignals();
  int code = kExitOk;
  try {
    code = RunGame(options, executablePath);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "kelvash: %s\n", e.what());
    code = kExitUsage;
  } catch (const engine::FatalError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    code = kExitContentError;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvash: %s\n", e.what());
    code = kExitContentError;
  }
  std::fflush(stdout);
  RemoveStopSignals();
  engine::FatalErrors::SetCollecting(false);
  return code;
}

}  // namespace app
