// The frame cost of a brawl: the sandbox arena with 20 fighters walking and
// punching, run by the executable's own modules without drawing (physics, game
// logic, animation, tweens, widget layout), next to the physics step of the same
// bodies in the same frames, as a ratio; and heap allocations per frame once the
// fight is under way. Fighters are kept alive (full health far above any hit) and
// put back on the arena when they fall, so the load stays the same throughout.
//
//   build/<dir>/bench/character/bench_character [frames] [--without-ground-probe]
//   (default 3000 measured frames, after 600 warm-up; the option leaves the batched
//   ground probe out, to show its share; its time is in the "Update hooks" line)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Modules.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "bench/support/SandboxBrawl.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterComponents.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"

using namespace engine;
using bench::Clock;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;

namespace {

constexpr int kFighters = 20;
constexpr int kWarmup = 600;
constexpr float kDt = 0.02f;

}  // namespace

int main(int argc, char** argv) {
  int measured = 3000;
  bool withoutProbe = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--without-ground-probe")
      withoutProbe = true;
    else
      measured = std::max(100, std::atoi(argv[i]));
  }
  Log::SetMinimumLevel(LogLevel::Error);

  EngineSettings settings;
  settings.headless = true;
  settings.contentDir = KELVASH_CONTENT_DIR;
  Engine engine(settings);
  AssetDatabase assets(settings.contentDir);
  assets.InstallSceneBuilder(engine.Scenes());
  app::AppOptions options;
  options.headless = true;
  app::Modules modules(engine, assets, options);
  Kelvash::Core::ProjectContext project(engine);
  // Without the ground probe the sandbox's scope is empty: shows what the probe costs.
  if (withoutProbe)
    project.Installers().Register("SandboxInstaller", [](Kelvash::Core::ServiceScope&) {});
  else
    project.Installers().Register("SandboxInstaller", &Kelvash::Character::BindCharacterLevelServices);
  Kelvash::Core::RegisterSceneContext(assets.Registry(), project.Installers());
  project.Start();
  engine.Scenes().LoadScene("Sandbox");

  std::vector<bench::Brawler> brawlers = bench::SetUpBrawl(engine, assets, kFighters);
  std::printf("fighters: %zu (target %d)%s\n", brawlers.size(), kFighters, withoutProbe ? ", no ground probe" : "");

  // The physics step of these very bodies, timed inside the frame.
  Clock::time_point physicsStart;
  double physicsSeconds = 0.0;
  engine.AddHook(FramePhase::PhysicsStep, [&] { physicsStart = Clock::now(); }, -1000000);
  engine.AddHook(FramePhase::PhysicsStep, [&] { physicsSeconds += bench::SecondsSince(physicsStart); }, 1000000);

  // Where the rest of the frame goes: each phase's hooks, and the component work
  // that runs between one phase's hooks and the next (Starts and Update, LateUpdate).
  constexpr int kPhases = static_cast<int>(FramePhase::Count);
  Clock::time_point hookStart[kPhases], hookEnd[kPhases];
  double hookSeconds[kPhases] = {}, beforeHookSeconds[kPhases] = {};
  bool measuring = false;
  for (int p = 0; p < kPhases; ++p) {
    engine.AddHook(static_cast<FramePhase>(p), [&, p] {
      hookStart[p] = Clock::now();
      if (measuring && p > 0) beforeHookSeconds[p] += std::chrono::duration<double>(hookStart[p] - hookEnd[p - 1]).count();
    }, -1000000 - 1);
    engine.AddHook(static_cast<FramePhase>(p), [&, p] {
      hookEnd[p] = Clock::now();
      if (measuring) hookSeconds[p] += std::chrono::duration<double>(hookEnd[p] - hookStart[p]).count();
    }, 1000000 + 1);
  }

  int frame = 0;
  for (; frame < kWarmup; ++frame) {
    bench::DriveBrawl(brawlers, frame);
    engine.Step(kDt);
  }

  std::vector<double> frameTimes, physicsTimes;
  frameTimes.reserve(measured);
  physicsTimes.reserve(measured);
  uint64_t allocations = 0, framesWithAllocations = 0, worstFrame = 0;
  measuring = true;
  for (int i = 0; i < measured; ++i, ++frame) {
    const double physicsBefore = physicsSeconds;
    const uint64_t allocBefore = bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    bench::DriveBrawl(brawlers, frame);
    engine.Step(kDt);
    const double seconds = bench::SecondsSince(start);
    const uint64_t n = bench::AllocationCount() - allocBefore;
    allocations += n;
    framesWithAllocations += n > 0;
    worstFrame = std::max(worstFrame, n);
    frameTimes.push_back(seconds * 1e6);
    physicsTimes.push_back((physicsSeconds - physicsBefore) * 1e6);
  }

  int alive = 0, onArena = 0;
  for (const bench::Brawler& b : brawlers) {
    alive += b.unit->GetAbility<HealthAbility>()->IsAlive();
    onArena += b.unit->Position().y > -0.5f;
  }
  bench::Summary frameSummary = bench::Summarize(frameTimes);
  bench::Summary physicsSummary = bench::Summarize(physicsTimes);
  std::printf("measured frames: %d after %d warm-up, %d fighters alive, %d on the arena at the end\n", measured, kWarmup,
              alive, onArena);
  bench::Print("frame (physics + game + animation), median", frameSummary.median, "us");
  bench::Print("frame mean", frameSummary.mean, "us");
  bench::Print("frame p99", frameSummary.p99, "us");
  bench::Print("physics step of the same bodies, median", physicsSummary.median, "us");
  bench::Print("physics step mean", physicsSummary.mean, "us");
  bench::Print("ratio frame / physics (medians)", frameSummary.median / physicsSummary.median, "x");
  bench::Print("ratio frame / physics (means)", frameSummary.mean / physicsSummary.mean, "x");
  for (int p = 0; p < kPhases; ++p) {
    if (p > 0) bench::Print(std::string("  components before ") + PhaseName(static_cast<FramePhase>(p)) + " hooks, mean", beforeHookSeconds[p] * 1e6 / measured, "us");
    bench::Print(std::string("  ") + PhaseName(static_cast<FramePhase>(p)) + " hooks, mean", hookSeconds[p] * 1e6 / measured, "us");
  }
  bench::Print("heap allocations per frame", static_cast<double>(allocations) / measured, "");
  bench::Print("frames with any allocation", static_cast<double>(framesWithAllocations), "");
  bench::Print("most allocations in one frame", static_cast<double>(worstFrame), "");
  engine.Shutdown();
  return 0;
}
