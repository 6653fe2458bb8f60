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
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "bench/support/PhaseTimer.h"
#include "bench/support/SandboxBrawl.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/HealthAbility.h"

using namespace engine;
using bench::Clock;
using Kelvash::Character::Ability::HealthAbility;

namespace {
constexpr int kFighters = 20;
constexpr int kWarmup = 600;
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

  bench::SandboxBrawl brawl(KELVASH_CONTENT_DIR, kFighters, !withoutProbe);
  std::printf("fighters: %zu (target %d)%s\n", brawl.Brawlers().size(), kFighters,
              withoutProbe ? ", no ground probe" : "");

  bench::PhaseTimer phases(brawl.Engine());
  for (int i = 0; i < kWarmup; ++i) brawl.Frame();

  std::vector<double> frameTimes, physicsTimes;
  frameTimes.reserve(measured);
  physicsTimes.reserve(measured);
  uint64_t allocations = 0, framesWithAllocations = 0, worstFrame = 0;
  phases.Start();
  for (int i = 0; i < measured; ++i) {
    const double physicsBefore = phases.PhysicsSeconds();
    const uint64_t allocBefore = bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    brawl.Frame();
    const double seconds = bench::SecondsSince(start);
    const uint64_t n = bench::AllocationCount() - allocBefore;
    allocations += n;
    framesWithAllocations += n > 0;
    worstFrame = std::max(worstFrame, n);
    frameTimes.push_back(seconds * 1e6);
    physicsTimes.push_back((phases.PhysicsSeconds() - physicsBefore) * 1e6);
  }
  phases.Stop();

  int alive = 0;
  for (const bench::Brawler& b : brawl.Brawlers()) alive += b.unit->GetAbility<HealthAbility>()->IsAlive();
  bench::Summary frameSummary = bench::Summarize(frameTimes);
  bench::Summary physicsSummary = bench::Summarize(physicsTimes);
  std::printf("measured frames: %d after %d warm-up, %d fighters alive, %d on the arena at the end\n", measured, kWarmup,
              alive, bench::OnArena(brawl.Brawlers()));
  bench::Print("frame (physics + game + animation), median", frameSummary.median, "us");
  bench::Print("frame mean", frameSummary.mean, "us");
  bench::Print("frame p99", frameSummary.p99, "us");
  bench::Print("physics step of the same bodies, median", physicsSummary.median, "us");
  bench::Print("physics step mean", physicsSummary.mean, "us");
  bench::Print("ratio frame / physics (medians)", frameSummary.median / physicsSummary.median, "x");
  bench::Print("ratio frame / physics (means)", frameSummary.mean / physicsSummary.mean, "x");
  for (int p = 0; p < bench::PhaseTimer::kPhases; ++p) {
    const auto phase = static_cast<FramePhase>(p);
    if (p > 0)
      bench::Print(std::string("  components before ") + PhaseName(phase) + " hooks, mean",
                   phases.Before(phase) * 1e6 / measured, "us");
    bench::Print(std::string("  ") + PhaseName(phase) + " hooks, mean", phases.Hooks(phase) * 1e6 / measured, "us");
  }
  bench::Print("heap allocations per frame", static_cast<double>(allocations) / measured, "");
  bench::Print("frames with any allocation", static_cast<double>(framesWithAllocations), "");
  bench::Print("most allocations in one frame", static_cast<double>(worstFrame), "");
  return 0;
}
