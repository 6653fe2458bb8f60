// A match's frame without drawing: a seeded match on a shipped level, every
// fighter driven by the bot mind (physics, game logic, bots, animation, sound into
// the silent record), printing in one run:
//   - with 20 fighters kept in the fight: the frame against the physics step of
//     the same bodies in the same frames as a ratio, each phase's share of the
//     frame, heap allocations per frame once the fight is under way;
//   - how the frame grows with 5, 10, 20 and 40 fighters;
//   - the wall time of a 3-minute match (9000 frames of 20 ms) with 20 fighters
//     kept in it from the level's load on, and of the seeded match played to its end.
//
//   build/<dir>/bench/match/bench_match [frames] [--level NAME] [--seed S] [--match-only]
//   (default 2000 measured frames per size after 1500 warm-up, location1, seed 1;
//   --match-only times just the two whole matches, for a profile or a timed run)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "bench/support/LevelMatch.h"
#include "bench/support/MatchArgs.h"
#include "bench/support/PhaseTimer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

using bench::Clock;
using engine::FramePhase;

namespace {

constexpr int kWarmup = 1500;  // every pool holds what a fight of 20 keeps out at once
constexpr int kMatchFrames = 9000;  // 3 minutes of 20 ms frames
constexpr int kLongestMatch = 30000;

struct Figures {
  int fighters = 0, onArena = 0;
  bench::Summary frame, physics;
  double allocationsPerFrame = 0.0, framesWithAllocations = 0.0;  // the main thread's
  double workerAllocationsPerFrame = 0.0;                           // the navigation worker's meanwhile
  double raysInClosedForm = 0.0;  // share of the bots' attack rays decided without Bullet's cast
  double phaseShare[bench::PhaseTimer::kPhases] = {};
  double beforeShare[bench::PhaseTimer::kPhases] = {};
};

Figures Measure(const bench::MatchArgs& setup, int fighters) {
  bench::LevelMatch match(KELVASH_CONTENT_DIR, setup.level, setup.seed, fighters, true);
  Figures f;
  if (!match.StartFight()) {
    std::fprintf(stderr, "bench_match: the match on %s never started\n", setup.level.c_str());
    std::exit(1);
  }
  bench::PhaseTimer phases(match.Engine());
  for (int i = 0; i < kWarmup; ++i) match.Frame();

  std::vector<double> frameTimes, physicsTimes;
  frameTimes.reserve(static_cast<size_t>(setup.frames));
  physicsTimes.reserve(static_cast<size_t>(setup.frames));
  uint64_t allocations = 0, framesWithAllocations = 0;
  const uint64_t everyThreadBefore = bench::AllocationCount();
  double total = 0.0;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(&match.Engine());
  const engine::PhysicsStats statsBefore = world->Stats();
  phases.Start();
  for (int i = 0; i < setup.frames; ++i) {
    const double physicsBefore = phases.PhysicsSeconds();
    const uint64_t allocBefore = bench::ThreadAllocationCount();
    const Clock::time_point start = Clock::now();
    match.Frame();
    const double seconds = bench::SecondsSince(start);
    const uint64_t n = bench::ThreadAllocationCount() - allocBefore;
    allocations += n;
    framesWithAllocations += n > 0;
    total += seconds;
    frameTimes.push_back(seconds * 1e6);
    physicsTimes.push_back((phases.PhysicsSeconds() - physicsBefore) * 1e6);
  }
  phases.Stop();
  const engine::PhysicsStats statsAfter = world->Stats();
  const double closed = static_cast<double>(statsAfter.raysInClosedForm - statsBefore.raysInClosedForm);
  const double byBullet = static_cast<double>(statsAfter.raysByBullet - statsBefore.raysByBullet);
  f.raysInClosedForm = closed + byBullet > 0 ? closed / (closed + byBullet) : 0.0;
  const uint64_t everyThread = bench::AllocationCount() - everyThreadBefore;

  f.fighters = match.Fighters();
  f.onArena = match.OnArena();
  f.frame = bench::Summarize(frameTimes);
  f.physics = bench::Summarize(physicsTimes);
  f.allocationsPerFrame = static_cast<double>(allocations) / setup.frames;
  f.framesWithAllocations = static_cast<double>(framesWithAllocations);
  f.workerAllocationsPerFrame = static_cast<double>(everyThread - allocations) / setup.frames;
  for (int p = 0; p < bench::PhaseTimer::kPhases; ++p) {
    f.phaseShare[p] = phases.Hooks(static_cast<FramePhase>(p)) / total;
    f.beforeShare[p] = phases.Before(static_cast<FramePhase>(p)) / total;
  }
  return f;
}

void PrintTwenty(const Figures& f) {
  std::printf("20 fighters kept in the fight (%d spawned, %d on the arena at the end)\n", f.fighters, f.onArena);
  bench::Print("  frame (physics + game + bots + animation), median", f.frame.median, "us");
  bench::Print("  frame mean", f.frame.mean, "us");
  bench::Print("  frame p99", f.frame.p99, "us");
  bench::Print("  physics step of the same bodies, median", f.physics.median, "us");
  bench::Print("  physics step mean", f.physics.mean, "us");
  bench::Print("  ratio frame / physics (medians)", f.frame.median / f.physics.median, "x");
  bench::Print("  ratio frame / physics (means)", f.frame.mean / f.physics.mean, "x");
  bench::Print("  heap allocations per frame, main thread", f.allocationsPerFrame, "");
  bench::Print("  frames with any allocation on the main thread", f.framesWithAllocations, "");
  bench::Print("  heap allocations per frame, navigation worker", f.workerAllocationsPerFrame, "");
  bench::Print("  bots' attack rays decided in closed form", f.raysInClosedForm * 100.0, "%");
  std::printf("  share of the frame by phase (hooks; the engine's component work before them), >= 0.5 %%\n");
  for (int p = 0; p < bench::PhaseTimer::kPhases; ++p) {
    const std::string name = engine::PhaseName(static_cast<FramePhase>(p));
    if (f.beforeShare[p] >= 0.005) bench::Print("    components before " + name, f.beforeShare[p] * 100.0, "%");
    if (f.phaseShare[p] >= 0.005) bench::Print("    " + name, f.phaseShare[p] * 100.0, "%");
  }
}

// From the level's load to the last frame.
double TimeMatch(const bench::MatchArgs& setup, bool keepAlive, int& frames) {
  const Clock::time_point start = Clock::now();
  bench::LevelMatch match(KELVASH_CONTENT_DIR, setup.level, setup.seed, 20, keepAlive);
  const int limit = keepAlive ? kMatchFrames : kLongestMatch;
  if (keepAlive) match.StartFight();  // the spawn wait counts as frames of the match
  while (match.FrameCount() < limit && !match.Finished()) match.Frame();
  frames = match.FrameCount();
  return bench::SecondsSince(start);
}

// The 20-fighter figures, then the growth with the number of fighters.
void PrintSizes(const bench::MatchArgs& setup) {
  std::vector<Figures> sizes;
  for (int n : {5, 10, 20, 40}) sizes.push_back(Measure(setup, n));
  PrintTwenty(sizes[2]);

  std::printf("\ngrowth with the number of fighters (medians)\n");
  for (const Figures& f : sizes) {
    const std::string n = std::to_string(f.fighters);
    bench::Print("  " + n + " fighters: frame", f.frame.median, "us");
    bench::Print("  " + n + " fighters: physics step", f.physics.median, "us");
    bench::Print("  " + n + " fighters: ratio frame / physics", f.frame.median / f.physics.median, "x");
    bench::Print("  " + n + " fighters: frame per fighter", f.frame.median / std::max(f.fighters, 1), "us");
    bench::Print("  " + n + " fighters: allocations per frame, main thread", f.allocationsPerFrame, "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::MatchArgs setup = bench::ParseMatchArgs(argc, argv);
  engine::Log::SetMinimumLevel(engine::LogLevel::None);

  std::printf("match on %s, seed %u, bots driving every fighter, %d frames measured per size after %d warm-up\n\n",
              setup.level.c_str(), setup.seed, setup.frames, kWarmup);
  if (!setup.matchOnly) PrintSizes(setup);

  int frames = 0;
  const double kept = TimeMatch(setup, true, frames);
  std::printf("\n3-minute match, 20 fighters kept in it, %d frames headless from the level's load\n", frames);
  bench::Print("  wall time", kept, "s");
  bench::Print("  faster than real time", frames * bench::LevelMatch::kDt / kept, "x");
  const double played = TimeMatch(setup, false, frames);
  std::printf("the seeded match played to its end: %.1f s of game time in %d frames\n",
              frames * bench::LevelMatch::kDt, frames);
  bench::Print("  wall time", played, "s");
  bench::Print("  faster than real time", frames * bench::LevelMatch::kDt / played, "x");
  return 0;
}
