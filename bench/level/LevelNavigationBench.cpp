// Navigation of a shipped level, as the map drives it: the main-thread cost of
// requesting a rebuild when a ring starts (the map gathers its sources and hands them
// to the worker), the worker's rebuild, the main-thread cost of swapping the result in,
// and path queries over the walkable area between random tiles with their heap
// allocations. Run: build/release/bench/level/bench_level [level ...]
// (default: the largest square level and the largest hex level).
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Modules.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/character/CharacterComponents.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"
#include "game/level/map/LevelMap.h"
#include "game/level/platform/BasePlatform.h"

namespace {

using engine::Vec3;

// CPU time of the calling thread: wall time less the time the scheduler gave to others
// (the machine may be busy), ms.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Ms(bench::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Measure(const std::string& level) {
  engine::EngineSettings settings;
  settings.headless = true;
  settings.contentDir = KELVASH_CONTENT_DIR;
  engine::Engine engine(settings);
  engine::AssetDatabase assets(settings.contentDir);
  assets.InstallSceneBuilder(engine.Scenes());
  app::AppOptions options;
  options.headless = true;
  app::Modules modules(engine, assets, options);
  Kelvash::Core::ProjectContext project(engine);
  project.Installers().Register("SandboxInstaller", &Kelvash::Character::BindCharacterLevelServices);
  Kelvash::Core::RegisterSceneContext(assets.Registry(), project.Installers());
  project.Start();
  engine::Scene& scene = engine.Scenes().LoadScene(level);
  auto* map = dynamic_cast<Kelvash::Level::LevelMap*>(Kelvash::Level::BaseLevelMap::Instance());
  if (!map || !map->LocalNavMeshBuilder) {
    std::printf("%s: no map with a navigation builder\n", level.c_str());
    return;
  }
  auto& navigation = *engine::NavigationSystem::Current();
  auto& builder = navigation.Builder();
  auto* local = map->LocalNavMeshBuilder;

  std::vector<double> request, requestCpu, gather, worker, swap;
  uint64_t frame = builder.Frame();
  size_t sources = 0;
  for (int i = 0; i < 25; ++i) {
    const double cpuStart = ThreadCpuMs();
    auto start = bench::Clock::now();
    auto list = map->GetNavMeshBuildSources();
    gather.push_back(Ms(bench::Clock::now() - start));
    auto op = local->UpdateNavMeshAsync(list);
    request.push_back(Ms(bench::Clock::now() - start));
    requestCpu.push_back(ThreadCpuMs() - cpuStart);
    if (getenv("BENCH_VERBOSE")) std::printf("    request %d: %.3f ms\n", i, request.back());
    sources = list.size();
    builder.WaitForWorker();
    worker.push_back(Ms(bench::Clock::now() - start));
    frame += builder.Options().deterministicSwapDelayFrames;
    auto tick = bench::Clock::now();
    builder.Tick(frame);
    swap.push_back(Ms(bench::Clock::now() - tick));
    if (!op || !op->Succeeded()) std::printf("rebuild %d did not apply\n", i);
  }
  auto g = bench::Summarize(gather), rc = bench::Summarize(requestCpu);
  auto r = bench::Summarize(request), w = bench::Summarize(worker), s = bench::Summarize(swap);
  std::printf("%s: %zu sources, %d polygons\n", level.c_str(), sources, local->NavMeshData()->PolygonCount());
  bench::Print("  main thread, request (sources + hand-over), median", r.median, "ms");
  bench::Print("  main thread, request, max", r.max, "ms");
  bench::Print("  main thread, request, thread CPU time, max", rc.max, "ms");
  bench::Print("  of which gathering the sources, median", g.median, "ms");
  bench::Print("  worker, rebuild (request to result ready), median", w.median, "ms");
  bench::Print("  worker, rebuild, max", w.max, "ms");
  bench::Print("  main thread, swap, median", s.median, "ms");
  bench::Print("  main thread, swap, max", s.max, "ms");

  // Paths between random standing tiles, over the walkable area only (as bots ask).
  std::vector<Vec3> tiles;
  for (auto* tile : engine::FindActiveComponentsInScene<Kelvash::Level::BasePlatform>(scene))
    if (map->IsPlatformActiveAndEmpty(tile->GetPosition())) tiles.push_back(tile->GetPosition());
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, tiles.size() - 1);
  constexpr int kQueries = 20000;
  engine::NavMeshPath path;
  std::vector<double> us;
  us.reserve(kQueries);
  uint64_t allocations = 0;
  int found = 0;
  for (int i = 0; i < 200; ++i) navigation.Mesh().CalculatePath(tiles[pick(rng)], tiles[pick(rng)], engine::NavMeshAreas::WalkableMask, path);
  for (int i = 0; i < kQueries; ++i) {
    Vec3 from = tiles[pick(rng)], to = tiles[pick(rng)];
    bench::AllocScope scope;
    auto start = bench::Clock::now();
    navigation.Mesh().CalculatePath(from, to, engine::NavMeshAreas::WalkableMask, path);
    us.push_back(std::chrono::duration<double, std::micro>(bench::Clock::now() - start).count());
    allocations += scope.Count();
    found += path.Found();
  }
  auto q = bench::Summarize(us);
  bench::Print("  path query between tiles, median", q.median, "us");
  bench::Print("  path query, p99", q.p99, "us");
  bench::Print("  heap allocations per query", static_cast<double>(allocations) / kQueries, "");
  bench::Print("  paths found", 100.0 * found / kQueries, "%");
  engine.Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  std::vector<std::string> levels(argv + 1, argv + argc);
  if (levels.empty()) levels = {"locationMarket", "location8"};
  for (const auto& level : levels) Measure(level);
  return 0;
}
