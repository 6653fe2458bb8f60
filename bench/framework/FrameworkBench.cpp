// Framework costs per frame: the scheduler's dispatch of 10 000 updatables, a
// cached ability look-up, and heap allocations during a dispatch pass.
//   build/<dir>/bench/framework/kelvash_framework_bench
#include <cstdio>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/time_management/TimeManager.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "framework/unit_framework/Ability.h"
#include "framework/unit_framework/Unit.h"

using namespace Torvane;

namespace {

// Counts every OnUpdate call and serves as the divisor for the cost per call, so it must cover
// exactly the timed frames.
int64_t g_calls = 0;

class Ticker final : public engine::Component, public TimeManagement::IUpdatable {
 public:
  void OnUpdate() override { ++g_calls; }
  // The qualified call reaches the engine object's own id. Without the qualifier the name would
  // resolve to this override, which would then call itself without end.
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }
};

class BenchUnit final : public UnitFramework::Unit<BenchUnit> {
  TORVANE_LIFETIME_CLASS(BenchUnit, UnitFramework::Unit<BenchUnit>)
};

// The base is virtual so that a class reaching IAbilityBase through several virtual paths holds a
// single copy of it.
class IHealth : public virtual UnitFramework::IAbilityBase {
  TORVANE_LIFETIME_INTERFACE(IHealth, UnitFramework::IAbilityBase)
};

// Each N makes a distinct type, so the ten instances added to the unit are ten different abilities
// and not repeats of one.
template <int N>
class Filler final : public UnitFramework::Ability<BenchUnit> {
  TORVANE_LIFETIME_CLASS(Filler, UnitFramework::Ability<BenchUnit>)
};

// Can be asked for by its class or through IHealth, which lets the two kinds of look-up be
// compared on the same ability.
class Health final : public UnitFramework::Ability<BenchUnit>, public IHealth {
  TORVANE_LIFETIME_CLASS(Health, UnitFramework::Ability<BenchUnit>, IHealth)
};

// Never added to the unit, so looking it up measures a miss.
class Missing final : public UnitFramework::Ability<BenchUnit> {
  TORVANE_LIFETIME_CLASS(Missing, UnitFramework::Ability<BenchUnit>)
};

// Returns the total for all the frames, not a mean. Each step advances by a fixed 0.02 s, whatever
// the real time taken.
double StepSeconds(engine::Engine& engine, int frames) {
  auto start = bench::Clock::now();
  for (int i = 0; i < frames; ++i) engine.Step(0.02f);
  return bench::SecondsSince(start);
}

}  // namespace

int main() {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  TimeManagement::TimeManager::Instance();
  constexpr int kObjects = 10000;
  constexpr int kFrames = 400;

  // Baseline: a frame with the scheduler but nothing registered.
  StepSeconds(engine, 50);
  // Uses the same frame count as the full run below; the two totals can be subtracted only because
  // of that.
  double empty = StepSeconds(engine, kFrames);

  std::vector<Ticker*> tickers;
  for (int i = 0; i < kObjects; ++i) {
    Ticker& t = engine::GameObject::Create("Ticker").AddComponent<Ticker>();
    TimeManagement::EnableUpdates(&t);
    tickers.push_back(&t);
  }
  StepSeconds(engine, 50);  // warm-up: starts, list growth
  // Drops the calls made during warm-up, which would otherwise inflate the divisor and make a
  // dispatch look cheaper than it is.
  g_calls = 0;
  double full = StepSeconds(engine, kFrames);
  std::printf("frame dispatch of %d updatables (%lld calls)\n", kObjects, static_cast<long long>(g_calls));
  // Removing the empty frames leaves the cost of the updatables alone. With one call per ticker
  // and frame there are 10000 * 400 = 4000000 calls, so a difference of 0.04 s means 10 ns each.
  bench::Print("  dispatch per call", (full - empty) / static_cast<double>(g_calls) * 1e9, "ns");
  bench::Print("  whole frame", full / kFrames * 1e6, "us");

  {
    bench::AllocScope scope;
    engine.Step(0.02f);
    // Read before printing, so that anything Print allocates stays out of the count.
    uint64_t allocations = scope.Count();
    bench::Print("heap allocations in one frame with 10 000 updatables", static_cast<double>(allocations), "");
  }

  // A unit with a dozen abilities; look-ups hit the cache after the first.
  engine::GameObject& root = engine::GameObject::Create("Unit");
  // Kept inactive while the unit and its abilities are added, so the object is activated with the
  // complete set in place.
  root.SetActive(false);
  BenchUnit& unit = root.AddComponent<BenchUnit>();
  root.AddComponent<Filler<0>>();
  root.AddComponent<Filler<1>>();
  root.AddComponent<Filler<2>>();
  root.AddComponent<Filler<3>>();
  root.AddComponent<Filler<4>>();
  root.AddComponent<Filler<5>>();
  root.AddComponent<Filler<6>>();
  root.AddComponent<Filler<7>>();
  root.AddComponent<Filler<8>>();
  root.AddComponent<Filler<9>>();
  root.AddComponent<Health>();
  root.SetActive(true);
  engine.Step(0.02f);

  constexpr int kLookups = 20'000'000;
  // Adding each returned pointer to a volatile forces the loop to use every result, so the
  // look-ups cannot be dropped as dead code.
  volatile uintptr_t sink = 0;
  auto measure = [&](const char* name, auto lookup) {
    // The first look-up of each kind happens outside the timed loop, so filling the cache is not
    // charged to the figures.
    lookup();
    bench::AllocScope scope;
    auto start = bench::Clock::now();
    for (int i = 0; i < kLookups; ++i) sink = sink + reinterpret_cast<uintptr_t>(lookup());
    double seconds = bench::SecondsSince(start);
    uint64_t allocations = scope.Count();
    bench::Print(name, seconds / kLookups * 1e9, "ns");
    bench::Print("  heap allocations in the loop", static_cast<double>(allocations), "");
  };
  measure("cached GetAbility<Health> (class)", [&] { return unit.GetAbility<Health>(); });
  measure("cached GetAbility<IHealth> (interface)", [&] { return unit.GetAbility<IHealth>(); });
  measure("cached miss GetAbility<Missing>", [&] { return unit.GetAbility<Missing>(); });
  return 0;
}
