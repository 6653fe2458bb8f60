// Navigation of a shipped level, as the map drives it: the main-thread cost of
// requesting a rebuild when a ring starts (the map gathers its sources and hands them
// to the worker), the worker's rebuild, the main-thread cost of swapping the result in,
// path queries over the walkable area between random tiles with their heap
// allocations, and the snap of destinations to the walkable area as the bots ask it
// (a tile's position, or one up to 10 units off it, within 5 units). Run: build/release/bench/level/bench_level [level ...]
// (default: the largest square level and the largest hex level).
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "app/Modules.h"
#include "bench/support/BenchClock.h"
#include "bench/support/CallTimer.h"
#include "bench/support/RebuildTimer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/navigation/NavigationSystem.h"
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

void Measure(const std::string& level) {
  engine::EngineSettings settings;
  settings.headless = true;
  settings.contentDir = KELVASH_CONTENT_DIR;
  engine::Engine engine(settings);
  engine::AssetDatabase assets(settings.contentDir);
  assets.InstallSceneBuilder(engine.Scenes());
  app::AppOptions options;
  options.headless = true;
  // The level scenes name the match installers the composition registers; its store goes
  // to a folder of this run, not the player's.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("kelvash-bench-level-" + std::to_string(getpid()));
  options.dataDir = data.string();
  app::Modules modules(engine, assets, options);
  app::GameComposition game(engine, assets, options);
  engine::Scene& scene = engine.Scenes().LoadScene(level);
  auto* map = dynamic_cast<Kelvash::Level::LevelMap*>(Kelvash::Level::BaseLevelMap::Instance());
  if (!map || !map->LocalNavMeshBuilder) {
    std::printf("%s: no map with a navigation builder\n", level.c_str());
    return;
  }
  auto& navigation = *engine::NavigationSystem::Current();
  auto& builder = navigation.Builder();
  auto* local = map->LocalNavMeshBuilder;

  std::vector<double> requestCpu, gather;
  size_t sources = 0;
  bench::RebuildTimes t = bench::TimeAsyncRebuilds(
      builder, 25, builder.Frame(), builder.Options().deterministicSwapDelayFrames, [&](int i) {
        const double cpuStart = ThreadCpuMs();
        const auto start = bench::Clock::now();
        auto list = map->GetNavMeshBuildSources();
        gather.push_back(bench::Ms(bench::Clock::now() - start));
        auto op = local->UpdateNavMeshAsync(list);
        requestCpu.push_back(ThreadCpuMs() - cpuStart);
        if (getenv("BENCH_VERBOSE")) std::printf("    request %d: %.3f ms\n", i, bench::Ms(bench::Clock::now() - start));
        sources = list.size();
        return op;
      });
  auto g = bench::Summarize(gather), rc = bench::Summarize(requestCpu);
  std::printf("%s: %zu sources, %d polygons\n", level.c_str(), sources, local->NavMeshData()->PolygonCount());
  bench::PrintMedianMax("  main thread, request (sources + hand-over)", t.request, "ms");
  bench::Print("  main thread, request, thread CPU time, max", rc.max, "ms");
  bench::Print("  of which gathering the sources, median", g.median, "ms");
  bench::PrintMedianMax("  worker, rebuild (request to result ready)", t.ready, "ms");
  bench::PrintMedianMax("  main thread, swap", t.swap, "ms");

  // Paths between random standing tiles, over the walkable area only (as bots ask).
  std::vector<Vec3> tiles;
  for (auto* tile : engine::FindActiveComponentsInScene<Kelvash::Level::BasePlatform>(scene))
    if (map->IsPlatformActiveAndEmpty(tile->GetPosition())) tiles.push_back(tile->GetPosition());
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, tiles.size() - 1);
  constexpr int kQueries = 20000;
  engine::NavMeshPath path;
  for (int i = 0; i < 200; ++i) navigation.Mesh().CalculatePath(tiles[pick(rng)], tiles[pick(rng)], engine::NavMeshAreas::WalkableMask, path);
  std::vector<std::pair<Vec3, Vec3>> pairs(kQueries);
  for (auto& [from, to] : pairs) {
    from = tiles[pick(rng)];
    to = tiles[pick(rng)];
  }
  int found = 0;
  bench::CallTimes times = bench::TimeCalls(kQueries, [&](int i) {
    navigation.Mesh().CalculatePath(pairs[i].first, pairs[i].second, engine::NavMeshAreas::WalkableMask, path);
    found += path.Found();
  });
  bench::PrintCallTimes("  path query between tiles, ", times);
  bench::Print("  paths found", 100.0 * found / kQueries, "%");

  std::uniform_int_distribution<int> offset(-10, 9);
  std::vector<Vec3> asked(kQueries);
  for (size_t i = 0; i < asked.size(); ++i)
    asked[i] = tiles[pick(rng)] + (i % 2 ? Vec3(0.0f, 0.05f, 0.0f) : Vec3(offset(rng), 0.0f, offset(rng)));
  int snapped = 0;
  engine::NavMeshHit hit;
  bench::CallTimes snaps = bench::TimeCalls(kQueries, [&](int i) {
    snapped += navigation.Mesh().SamplePosition(asked[i], hit, 5.0f, engine::NavMeshAreas::WalkableMask);
  });
  bench::PrintCallTimes("  destination snap within 5 units, ", snaps);
  bench::Print("  destinations snapped", 100.0 * snapped / kQueries, "%");
  engine.Shutdown();
  std::filesystem::remove_all(data);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  std::vector<std::string> levels(argv + 1, argv + argc);
  if (levels.empty()) levels = {"locationMarket", "location8"};
  for (const auto& level : levels) Measure(level);
  return 0;
}
