// Navigation figures on a full arena: 20 x 20 floor tiles of 4 units (80 x 80) with 30
// solid 2-unit boxes. Prints build time per voxel size, the main-thread cost of an
// asynchronous rebuild (request and swap), the worker's build time, and the cost and
// heap allocations of a query (nearest point + path with its corners).
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/BenchClock.h"
#include "bench/support/CallTimer.h"
#include "bench/support/RebuildTimer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

using engine::NavMeshBuildSource;
using engine::Vec3;

namespace {

// Builds one fixed list of box sources and feeds it to three measurements in turn: synchronous
// builds, asynchronous rebuilds and path queries. The measurements share nothing but that
// read-only list and the bounds, since each makes its own builder and mesh data. Random numbers
// come from fixed seeds, so repeated runs of one build of the program work on the same arena and
// the same query pairs.
constexpr int kTiles = 20;
constexpr float kPitch = 4.0f;
constexpr int kObstacles = 30;

std::vector<NavMeshBuildSource> Arena() {
  std::vector<NavMeshBuildSource> sources;
  // Centres the grid on zero: -(20 - 1) * 4 * 0.5 = -38, so tile centres run from -38 to 38 and
  // the floor from -40 to 40.
  const float origin = -(kTiles - 1) * kPitch * 0.5f;
  for (int c = 0; c < kTiles; ++c)
    for (int r = 0; r < kTiles; ++r) {
      // A box 1 unit high centred at -0.5 puts the top of the floor at y = 0, which the obstacle
      // and query heights count on.
      Vec3 centre{origin + c * kPitch, -0.5f, origin + r * kPitch};
      sources.push_back(NavMeshBuildSource::Box(glm::translate(engine::Mat4(1.0f), centre),
                                                Vec3(kPitch, 1.0f, kPitch), engine::NavMeshAreas::Walkable));
    }
  std::mt19937 rng(1234);
  std::set<int> used;
  // Draws until 30 different cells are taken; a repeated cell is skipped, so no two boxes
  // coincide. This ends only while kObstacles is at most kTiles * kTiles.
  while (static_cast<int>(used.size()) < kObstacles) {
    int cell = static_cast<int>(rng() % (kTiles * kTiles));
    if (!used.insert(cell).second) continue;
    // The quotient is the column and the remainder the row: cell 47 is column 2, row 7, so x = -30
    // and z = -10. At y = 1 the 2-unit box stands on the floor.
    Vec3 centre{origin + (cell / kTiles) * kPitch, 1.0f, origin + (cell % kTiles) * kPitch};
    sources.push_back(NavMeshBuildSource::Box(glm::translate(engine::Mat4(1.0f), centre), Vec3(2.0f),
                                              engine::NavMeshAreas::NotWalkable));
  }
  return sources;
}

engine::NavMeshBounds Bounds() {
  engine::NavMeshBounds b;
  b.center = Vec3(0.0f);
  // Reaches 42 units each way, 2 past the floor's edge, and 10 up and down, so floor and boxes lie
  // wholly inside.
  b.size = Vec3(84.0f, 20.0f, 84.0f);
  return b;
}

void SyncBuilds(const std::vector<NavMeshBuildSource>& sources) {
  struct Row {
    float voxel;
    int threads;
  };
  // The last row repeats voxel 0.2 on one thread, to be set against the second row for the gain
  // from threads.
  for (Row row : {Row{0.3f, 4}, Row{0.2f, 4}, Row{0.15f, 4}, Row{0.2f, 1}}) {
    engine::NavMeshBuilder builder;
    engine::NavMeshBuildSettings settings;
    settings.voxelSize = row.voxel;
    settings.buildThreads = row.threads;
    settings.minRegionArea = 0.0f;
    std::vector<double> ms;
    int polygons = 0;
    for (int i = 0; i < 7; ++i) {
      // Fresh data for each run, made before the clock starts, so no run builds over an earlier
      // result.
      engine::NavMeshData data;
      auto start = bench::Clock::now();
      builder.UpdateNavMeshData(data, settings, sources, Bounds());
      ms.push_back(bench::Ms(bench::Clock::now() - start));
      polygons = data.PolygonCount();
    }
    auto s = bench::Summarize(ms);
    char name[96];
    std::snprintf(name, sizeof name, "sync build, voxel %.2f, %d thread(s) (%d polygons), median", row.voxel,
                  row.threads, polygons);
    bench::Print(name, s.median, "ms");
  }
}

void AsyncRebuilds(const std::vector<NavMeshBuildSource>& sources) {
  engine::NavMeshBuilder builder;
  engine::NavMeshBuildSettings settings;
  settings.minRegionArea = 0.0f;
  engine::NavMeshData data;
  // Fills the data once, untimed, so that the timed requests rebuild a mesh that already exists.
  builder.UpdateNavMeshData(data, settings, sources, Bounds());
  // The lambda holds data, settings and sources by reference, so they have to outlive the
  // rebuilds. The voxel size stays at the settings' default, while the labels below spell out
  // 0.20: change them together.
  bench::RebuildTimes t = bench::TimeAsyncRebuilds(builder, 15, 0, 1, [&](int) {
    return builder.UpdateNavMeshDataAsync(data, settings, sources, Bounds());
  });
  bench::PrintMedianMax("async rebuild, voxel 0.20: main-thread request", t.request, "ms");
  bench::PrintMedianMax("async rebuild, voxel 0.20: main-thread swap (Tick)", t.swap, "ms");
  bench::PrintMedianMax("async rebuild, voxel 0.20: request to result ready", t.ready, "ms");
}

void Queries(const std::vector<NavMeshBuildSource>& sources, int areaMask, const char* label) {
  engine::NavMeshBuilder builder;
  engine::NavMeshBuildSettings settings;
  settings.minRegionArea = 0.0f;
  engine::NavMeshData data;
  builder.UpdateNavMeshData(data, settings, sources, Bounds());
  engine::NavMesh navMesh;
  navMesh.AddNavMeshData(data);

  // Pairs from one side of the arena to the other, each end on a random tile.
  std::mt19937 rng(99);
  // Starts have x from -38 to -30 and ends from 30 to 38, so each pair is at least 60 units apart
  // and its path has to cross the arena.
  std::uniform_real_distribution<float> along(-38.0f, 38.0f), side(30.0f, 38.0f);
  constexpr int kQueries = 20000;
  std::vector<std::pair<Vec3, Vec3>> pairs;
  for (int i = 0; i < kQueries; ++i)
    pairs.push_back({Vec3(-side(rng), 0.5f, along(rng)), Vec3(side(rng), 0.5f, along(rng))});

  // One path and one hit serve all queries, so storage the path keeps from the warm-up can be
  // reused in the timed calls.
  engine::NavMeshPath path;
  engine::NavMeshHit hit;
  for (int i = 0; i < 200; ++i) navMesh.CalculatePath(pairs[i].first, pairs[i].second, areaMask, path);  // warm up
  int complete = 0, corners = 0;
  // The tally of what each path found is timed with it: two additions beside microseconds.
  bench::CallTimes times = bench::TimeCalls(kQueries, [&](int i) {
    // The hit isn't passed on: CalculatePath gets the raw end points, and the two calls are only
    // timed as one query.
    navMesh.SamplePosition(pairs[i].first, hit, 2.0f, areaMask);
    navMesh.CalculatePath(pairs[i].first, pairs[i].second, areaMask, path);
    complete += path.status == engine::NavMeshPathStatus::Complete;
    // Corners of incomplete paths count too, so the mean printed below is over all queries, not
    // just the complete ones.
    corners += static_cast<int>(path.corners.size());
  });
  std::string prefix = std::string("query across the arena (") + label + "): ";
  bench::PrintCallTimes(prefix, times);
  bench::Print(prefix + "complete paths", 100.0 * complete / kQueries, "%");
  bench::Print(prefix + "corners per path, mean", static_cast<double>(corners) / kQueries, "");
}

}  // namespace

int main() {
  auto sources = Arena();
  std::printf("arena: %d x %d tiles of %.0f units, %d solid boxes, %zu sources\n", kTiles, kTiles, kPitch,
              kObstacles, sources.size());
  SyncBuilds(sources);
  AsyncRebuilds(sources);
  // The same pairs are run under both masks, because Queries reseeds its generator on each call.
  Queries(sources, engine::NavMeshAreas::AllAreas, "all areas");
  Queries(sources, engine::NavMeshAreas::WalkableMask, "walkable only");
  return 0;
}
