// The sound's share of a brawl: the sandbox with 20 fighters walking and punching,
// run by the executable's own modules and composition without a window (the
// silent backend takes the sounds). The same seeded brawl runs twice, in two
// processes: with the fighters' sounds wired and without. A headless run replays
// exactly, so the two runs make the same frames, and the differences of their
// frame times and heap allocations are the audio's own (event handlers, voice
// choice, the mix budget). The mixer's frame hook is also timed on its own.
// Fighters are kept alive and put back when they fall.
//
//   build/<dir>/bench/audio/bench_audio [frames]   (default 3000 measured frames, after 600 warm-up)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "app/Modules.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "bench/support/SandboxBrawl.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/GameAudio.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "engine/animation/Animator.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/PickUpAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/di/ProjectContext.h"

using namespace engine;
using bench::Clock;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;

namespace {

constexpr int kFighters = 20;
constexpr int kWarmup = 600;
constexpr int kBlockFrames = 200;
constexpr int kSettleFrames = 10;  // after a switch, not measured (re-subscribing allocates)
constexpr float kDt = 0.02f;

// Times the fighters' sound handlers from inside the events they hear: its Begin
// handler is subscribed before the sound module's and its End handler after, on
// every event the sound module listens to, so the sum is the audio's own work.
class HandlerClock {
 public:
  void Begin() { _start = Clock::now(); }
  void End() {
    if (measuring) total += bench::SecondsSince(_start);
  }
  void BeginHit(Kelvash::Character::Ability::AttackAbility*, Kelvash::Character::Ability::Damage) { Begin(); }
  void EndHit(Kelvash::Character::Ability::AttackAbility*, Kelvash::Character::Ability::Damage) { End(); }
  void BeginHealth(HealthAbility*, Kelvash::Character::Ability::Damage) { Begin(); }
  void EndHealth(HealthAbility*, Kelvash::Character::Ability::Damage) { End(); }
  void BeginDash(DashAbility*) { Begin(); }
  void EndDash(DashAbility*) { End(); }
  void BeginPickUp(Kelvash::Character::Ability::PickUpAbility*) { Begin(); }
  void EndPickUp(Kelvash::Character::Ability::PickUpAbility*) { End(); }

  void Wrap(CharacterUnit& unit, Kelvash::Audio::GameAudio& sounds) {
    using namespace Kelvash::Character::Ability;
    auto* attack = unit.GetAbility<AttackAbility>();
    auto* health = unit.GetAbility<HealthAbility>();
    auto* dash = unit.GetAbility<DashAbility>();
    auto* pickUp = unit.GetAbility<PickUpAbility>();
    Animator* animator = unit.GetAbility<CharacterAnimatorAbility>()->GetAnimator();
    sounds.Combat().Stop();
    attack->OnHit.Add<&HandlerClock::BeginHit>(this);
    health->Killed.Add<&HandlerClock::BeginHealth>(this);
    health->Damaged.Add<&HandlerClock::BeginHealth>(this);
    health->Blocked.Add<&HandlerClock::BeginHealth>(this);
    dash->OnDash.Add<&HandlerClock::BeginDash>(this);
    pickUp->OnPickUp.Add<&HandlerClock::BeginPickUp>(this);
    animator->AddEventHandler("StartAttack", Animator::EventHandler::Bind<&HandlerClock::Begin>(this), attack);
    sounds.Combat().Start();
    attack->OnHit.Add<&HandlerClock::EndHit>(this);
    health->Killed.Add<&HandlerClock::EndHealth>(this);
    health->Damaged.Add<&HandlerClock::EndHealth>(this);
    health->Blocked.Add<&HandlerClock::EndHealth>(this);
    dash->OnDash.Add<&HandlerClock::EndDash>(this);
    pickUp->OnPickUp.Add<&HandlerClock::EndPickUp>(this);
    animator->AddEventHandler("StartAttack", Animator::EventHandler::Bind<&HandlerClock::End>(this), attack);
  }

  bool measuring = false;
  double total = 0.0;

 private:
  Clock::time_point _start;
};

struct RunResult {
  double frameMeanUs = 0, frameMedianUs = 0, hookMeanUs = 0, hookP99Us = 0, handlersMeanUs = 0;
  double allocations = 0, framesWithAllocations = 0;
  double played = 0, stolen = 0, dropped = 0, renderMs = 0;
  int fighters = 0;
};

// One brawl of `measured` frames; `sounds` false unwires the fighters' sounds first.
RunResult Run(int measured, bool sounds) {
  RunResult result;
  Log::SetMinimumLevel(LogLevel::None);
  Random::InitState(12345);
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("kelvash-bench-audio-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  {
    EngineSettings settings;
    settings.headless = true;
    settings.contentDir = KELVASH_CONTENT_DIR;
    Engine engine(settings);
    AssetDatabase assets(settings.contentDir);
    assets.InstallSceneBuilder(engine.Scenes());
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    app::Modules modules(engine, assets, options);
    auto game = std::make_unique<app::GameComposition>(engine, assets, options, false);
    auto& audio = game->Project().Scope().Resolve<audio::AudioSystem>();
    auto& gameAudio = game->Project().Scope().Resolve<Kelvash::Audio::GameAudio>();
    result.renderMs = audio.Bank().RenderSeconds() * 1000.0;
    if (!sounds) gameAudio.Combat().Stop();
    engine.Scenes().LoadScene("Sandbox");

    std::vector<bench::Brawler> brawlers = bench::SetUpBrawl(engine, assets, kFighters);
    result.fighters = static_cast<int>(brawlers.size());
    HandlerClock handlers;
    if (sounds)
      for (bench::Brawler& b : brawlers) handlers.Wrap(*b.unit, gameAudio);

    // The mixer's own frame hook runs at order 1000 of the Tween phase.
    Clock::time_point hookStart;
    std::vector<double> hookUs, frameUs;
    hookUs.reserve(static_cast<size_t>(measured));
    frameUs.reserve(static_cast<size_t>(measured));
    bool measuring = false;
    engine.AddHook(FramePhase::Tween, [&] { hookStart = Clock::now(); }, 999);
    engine.AddHook(FramePhase::Tween, [&] { if (measuring) hookUs.push_back(bench::SecondsSince(hookStart) * 1e6); },
                   1001);

    int frame = 0;
    for (; frame < kWarmup; ++frame) {
      bench::DriveBrawl(brawlers, frame);
      engine.Step(kDt);
    }
    const audio::AudioStats before = audio.Stats();
    measuring = true;
    handlers.measuring = true;
    uint64_t allocations = 0, framesWithAllocations = 0;
    for (int i = 0; i < measured; ++i, ++frame) {
      const uint64_t allocBefore = bench::AllocationCount();
      const Clock::time_point start = Clock::now();
      bench::DriveBrawl(brawlers, frame);
      engine.Step(kDt);
      frameUs.push_back(bench::SecondsSince(start) * 1e6);
      const uint64_t n = bench::AllocationCount() - allocBefore;
      allocations += n;
      framesWithAllocations += n > 0;
    }
    measuring = false;
    handlers.measuring = false;
    result.handlersMeanUs = handlers.total * 1e6 / measured;
    const audio::AudioStats& after = audio.Stats();
    const bench::Summary f = bench::Summarize(frameUs);
    const bench::Summary h = bench::Summarize(hookUs);
    result.frameMeanUs = f.mean;
    result.frameMedianUs = f.median;
    result.hookMeanUs = h.mean;
    result.hookP99Us = h.p99;
    result.allocations = static_cast<double>(allocations);
    result.framesWithAllocations = static_cast<double>(framesWithAllocations);
    const double seconds = measured * kDt;
    result.played = static_cast<double>(after.played - before.played) / seconds;
    result.stolen = static_cast<double>(after.stolen - before.stolen) / seconds;
    result.dropped = static_cast<double>(after.dropped - before.dropped) / seconds;
    engine.Shutdown();
  }
  std::filesystem::remove_all(dataDir);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int measured = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  // The run without sounds goes in a child process, so that neither run sees the
  // other's process-wide state (clock, registries, pools).
  int fds[2];
  if (pipe(fds) != 0) return 1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const RunResult r = Run(measured, false);
    const ssize_t written = write(fds[1], &r, sizeof r);
    _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  close(fds[1]);
  RunResult without;
  const bool got = read(fds[0], &without, sizeof without) == static_cast<ssize_t>(sizeof without);
  int status = 0;
  waitpid(child, &status, 0);
  if (!got) {
    std::fprintf(stderr, "bench_audio: the run without sounds failed\n");
    return 1;
  }
  const RunResult with = Run(measured, true);

  std::printf("fighters: %d, %d measured frames after %d warm-up, same seeded brawl with and without sounds\n",
              with.fighters, measured, kWarmup);
  bench::Print("effects rendered at start-up", with.renderMs, "ms");
  bench::Print("voices started per second of play", with.played, "");
  bench::Print("voices taken over per second", with.stolen, "");
  bench::Print("starts refused per second", with.dropped, "");
  bench::Print("whole frame with sounds, median", with.frameMedianUs, "us");
  bench::Print("audio work per frame: sound handlers, mean", with.handlersMeanUs, "us");
  bench::Print("audio work per frame: mixer frame hook, mean", with.hookMeanUs, "us");
  bench::Print("audio work per frame, total", with.handlersMeanUs + with.hookMeanUs, "us");
  bench::Print("mixer frame hook, p99", with.hookP99Us, "us");
  bench::Print("heap allocations per frame, with sounds", with.allocations / measured, "");
  bench::Print("heap allocations per frame, without sounds", without.allocations / measured, "");
  bench::Print("heap allocations per frame by the audio", (with.allocations - without.allocations) / measured, "");
  return 0;
}
