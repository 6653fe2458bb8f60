// Engine core figures: instantiating small prefabs, stepping an idle world, and
// heap allocations per idle frame (expected 0).
#include <cstdio>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// A root with two children makes three objects, and only the root carries a component, matching
// the label printed for the instantiation figure. The label has to change with this text.
constexpr const char* kSmallPrefab = R"({
  "name": "Crate",
  "components": [{ "type": "Rotator", "degreesPerSecond": [0, 30, 0] }],
  "children": [ { "name": "Lid", "position": [0, 0.5, 0] }, { "name": "Base" } ]
})";

}  // namespace

int main() {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  engine::AssetDatabase assets(KELVASH_CONTENT_DIR);
  assets.InstallSceneBuilder(engine.Scenes());
  engine::RegisterBuiltinComponents(assets.Registry());
  auto prefab = assets.PrefabFromText(kSmallPrefab, "bench/Crate.json");

  std::printf("Engine core\n");
  auto start = bench::Clock::now();
  // Lays the copies out on a grid of 40 columns by 25 rows. The division is on integers, so i = 85
  // lands at x = 5, z = 2.
  for (int i = 0; i < 1000; ++i) engine::Instantiate(*prefab, {float(i % 40), 0, float(i / 40)}, engine::QuatIdentity);
  bench::Print("instantiate 1000 prefabs (3 objects, 1 component each)", bench::SecondsSince(start) * 1000.0, "ms");

  engine.StepFrames(100);  // warm up: starts, buffers
  start = bench::Clock::now();
  engine.StepFrames(10000);
  double seconds = bench::SecondsSince(start);
  bench::Print("step 10000 frames, 1000 spinning prefabs", seconds * 1000.0, "ms");
  // Seconds for the whole run, divided by its 10000 frames and scaled to microseconds: 0.5 s would
  // print as 50 us.
  bench::Print("  per frame", seconds / 10000.0 * 1e6, "us");

  // An idle world: no per-frame components at all.
  engine.Scenes().UnloadAll();
  // The spinning prefabs went with the unloaded scenes, so this new scene holds only the still
  // objects created next.
  engine.Scenes().CreateScene("Idle");
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Still");
  // Runs ahead of the clock and the allocation scope, so that one-off work in the first frames
  // after creation does not count as idle cost.
  engine.StepFrames(100);
  start = bench::Clock::now();
  bench::AllocScope allocs;
  engine.StepFrames(10000);
  seconds = bench::SecondsSince(start);
  bench::Print("step 10000 idle frames (1000 still objects)", seconds * 1000.0, "ms");
  bench::Print("heap allocations per idle frame", static_cast<double>(allocs.Count()) / 10000.0, "");
  return 0;
}
