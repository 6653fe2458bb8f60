// The physics floor of a match: one step of 20 fighter bodies (capsule + sphere,
// with hidden ragdoll limbs) walking on 400 static tile boxes, next to 20 plain
// capsules on the same tiles, in microseconds, and heap allocations per step in
// steady state. A third arena leaves the limbs in the world (kinematic, on their
// own layer) to show what hiding them saves. Then the fighters' batched ground
// probe (one sphere cast down from each capsule's centre, as the ground-check
// manager casts it), with and without leaving the fighter's own body out of its
// cast, and through the closed-form query the manager uses, next to the step.
//
//   build/<dir>/bench/physics/bench_physics [steps] [capsules|fighters|limbs]  (default: all three)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpherecastCommand.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

enum class Kind { Fighters, PlainCapsules, FightersWithLimbsInWorld };

constexpr int kFighters = 20;
constexpr int kTileSide = 20;  // 400 tiles
constexpr int kLimbs = 10;
constexpr float kDt = 0.02f;

struct Arena {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PhysicsWorld> physics;
  std::vector<Rigidbody*> bodies;
  float angle = 0.0f;
};

std::unique_ptr<Arena> MakeArena(Kind kind) {
  auto arena = std::make_unique<Arena>();
  EngineSettings settings;
  settings.headless = true;
  arena->engine = std::make_unique<Engine>(settings);
  arena->engine->Scenes().CreateScene("Bench");
  PhysicsSettings physicsSettings;
  physicsSettings.layerNames[6] = "Fighter";
  physicsSettings.layerNames[8] = "Tile";
  physicsSettings.layerNames[13] = "RagdollLimb";
  physicsSettings.SetLayerCollision(13, 6, false);
  physicsSettings.SetLayerCollision(13, 13, false);
  arena->physics = std::make_unique<PhysicsWorld>(*arena->engine, physicsSettings);

  GameObject& map = GameObject::Create("Map");
  for (int x = 0; x < kTileSide; ++x)
    for (int z = 0; z < kTileSide; ++z) {
      GameObject& tile = GameObject::Create("Tile", &map);
      tile.SetLayer(8);
      tile.GetTransform().SetPosition(Vec3((x - kTileSide / 2) * 2.0f, -0.5f, (z - kTileSide / 2) * 2.0f));
      tile.AddComponent<BoxCollider>().SetSize(Vec3(1.95f, 1.0f, 1.95f));
    }

  for (int i = 0; i < kFighters; ++i) {
    GameObject& root = GameObject::Create("Fighter" + std::to_string(i));
    root.SetLayer(6);
    float a = 6.2831853f * static_cast<float>(i) / kFighters;
    float radius = 4.0f + 2.0f * static_cast<float>(i % 4);
    root.GetTransform().SetPosition(Vec3(std::cos(a) * radius, 0.0f, std::sin(a) * radius));
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(1.0f);
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    if (kind != Kind::PlainCapsules) {
      auto& sphere = root.AddComponent<SphereCollider>();
      sphere.SetCenter(Vec3(0.0f, 1.3f, 0.25f));
      sphere.SetRadius(0.45f);
      // The ragdoll: limb bodies with their colliders, hidden while the fighter lives.
      for (int l = 0; l < kLimbs; ++l) {
        GameObject& limb = GameObject::Create("Limb" + std::to_string(l), &root);
        limb.SetLayer(13);
        limb.GetTransform().SetLocalPosition(Vec3(0.2f * static_cast<float>(l % 3) - 0.2f, 0.2f + 0.15f * l, 0.0f));
        limb.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& c = limb.AddComponent<CapsuleCollider>();
        c.SetRadius(0.08f);
        c.SetHeight(0.4f);
        c.SetEnabled(kind == Kind::FightersWithLimbsInWorld);
      }
    }
    arena->bodies.push_back(&body);
  }
  arena->physics->SyncChanges();
  return arena;
}

/// What the movement code does each frame: set a walking velocity, keep the fall.
void Walk(Arena& arena) {
  arena.angle += kDt * 0.7f;
  for (size_t i = 0; i < arena.bodies.size(); ++i) {
    Rigidbody& b = *arena.bodies[i];
    float sign = i % 2 ? 1.0f : -1.0f;
    float a = arena.angle * sign + static_cast<float>(i);
    Vec3 v(std::cos(a) * 3.0f, b.Velocity().y, std::sin(a) * 3.0f);
    b.SetVelocity(v);
  }
}

struct Figures {
  bench::Summary micros;
  double allocationsPerStep = 0.0;
  double bulletRequestsPerStep = 0.0;
  double bulletHeapPerStep = 0.0;
  PhysicsStats stats;
};

void Warm(Arena& arena, int steps) {
  for (int i = 0; i < steps; ++i) {
    Walk(arena);
    arena.physics->Step(kDt);
    arena.physics->DispatchEvents();
  }
}

struct Run {
  Arena* arena;
  std::vector<double> samples;
  uint64_t allocations = 0;
  uint64_t bulletRequests = 0;
  uint64_t bulletHeap = 0;
};

/// Steps the arenas in turn, a block of steps each.
std::vector<Figures> Measure(std::vector<Arena*> arenas, int steps) {
  std::vector<Run> runs;
  for (Arena* a : arenas) {
    Run r;
    r.arena = a;
    r.samples.reserve(static_cast<size_t>(steps));
    runs.push_back(std::move(r));
  }
  // Blocks of steps per arena: caches stay warm within a block, and machine noise
  // is spread over all arenas alike.
  constexpr int kBlock = 100;
  for (int done = 0; done < steps; done += kBlock)
    for (Run& r : runs)
      for (int i = done; i < std::min(steps, done + kBlock); ++i) {
      Walk(*r.arena);
      PhysicsStats before = r.arena->physics->Stats();
      bench::AllocScope scope;
      auto start = bench::Clock::now();
      r.arena->physics->Step(kDt);
      r.arena->physics->DispatchEvents();
      double seconds = bench::SecondsSince(start);
      r.allocations += scope.Count();
      r.samples.push_back(seconds * 1e6);
      PhysicsStats after = r.arena->physics->Stats();
      r.bulletRequests += after.bulletAllocations - before.bulletAllocations;
      r.bulletHeap += after.bulletHeapAllocations - before.bulletHeapAllocations;
    }
  std::vector<Figures> out;
  for (Run& r : runs) {
    Figures f;
    f.stats = r.arena->physics->Stats();
    f.micros = bench::Summarize(r.samples);
    f.allocationsPerStep = static_cast<double>(r.allocations) / steps;
    f.bulletRequestsPerStep = static_cast<double>(r.bulletRequests) / steps;
    f.bulletHeapPerStep = static_cast<double>(r.bulletHeap) / steps;
    out.push_back(f);
  }
  return out;
}

struct ProbeFigures {
  bench::Summary filtered, unfiltered, closedForm;
  int grounded = 0;          // of the last batch, the same every way
  int colliderMismatches = 0;  // closed form against Bullet's sweep, over all batches
  float largestDistanceGap = 0.0f;  // units, likewise
  double closedFormShare = 0.0;     // of the closed-form query's casts
};

/// Times the batch three ways in turn in the same steps of the same walk: Bullet's
/// sweep with and without the fighter's own body, and the closed-form query,
/// whose answers are checked against the first.
ProbeFigures MeasureProbes(Arena& arena, int steps) {
  const size_t n = arena.bodies.size();
  std::vector<SpherecastCommand> commands(n);
  std::vector<RaycastHit> reference(n), hits(n);
  std::vector<double> samples[3];
  ProbeFigures out;
  const PhysicsStats before = arena.physics->Stats();
  for (int i = 0; i < steps; ++i) {
    Walk(arena);
    arena.physics->Step(kDt);
    arena.physics->DispatchEvents();
    for (int pass = 0; pass < 3; ++pass) {
      for (size_t k = 0; k < n; ++k) {
        Rigidbody& body = *arena.bodies[k];
        // Capsule: centre 1 m up, radius 0.5, height 2 -> sphere 0.3 over 1.2 m.
        commands[k] = SpherecastCommand(body.GetTransform().Position() + Vec3(0.0f, 1.0f, 0.0f), 0.3f,
                                        Vec3(0.0f, -1.0f, 0.0f), 1.2f);
        commands[k].ignoreBody = pass == 1 ? nullptr : &body;
      }
      std::vector<RaycastHit>& into = pass == 0 ? reference : hits;
      auto start = bench::Clock::now();
      if (pass == 2)
        arena.physics->SphereCastBatchClosedForm(commands, into);
      else
        arena.physics->SphereCastBatch(commands, into);
      samples[pass].push_back(bench::SecondsSince(start) * 1e6);
    }
    out.grounded = 0;
    for (size_t k = 0; k < n; ++k) {
      out.grounded += reference[k].HasHit();
      if (reference[k].GetCollider() != hits[k].GetCollider()) ++out.colliderMismatches;
      else if (hits[k].HasHit())
        out.largestDistanceGap = std::max(out.largestDistanceGap, std::abs(hits[k].Distance() - reference[k].Distance()));
    }
  }
  const PhysicsStats after = arena.physics->Stats();
  const double closed = static_cast<double>(after.sweepsInClosedForm - before.sweepsInClosedForm);
  const double bullet = static_cast<double>(after.sweepsByBullet - before.sweepsByBullet);
  out.closedFormShare = closed + bullet > 0 ? closed / (closed + bullet) : 0.0;
  out.filtered = bench::Summarize(samples[0]);
  out.unfiltered = bench::Summarize(samples[1]);
  out.closedForm = bench::Summarize(samples[2]);
  return out;
}

void Report(const char* name, const Figures& f) {
  std::printf("\n%s\n", name);
  bench::Print("  step, median", f.micros.median, "us");
  bench::Print("  step, mean", f.micros.mean, "us");
  bench::Print("  step, p99", f.micros.p99, "us");
  bench::Print("  heap allocations per step (operator new, all of it)", f.allocationsPerStep, "");
  bench::Print("  Bullet allocation requests per step (recycled blocks)", f.bulletRequestsPerStep, "");
  bench::Print("  Bullet requests per step that needed new heap memory", f.bulletHeapPerStep, "");
  bench::Print("  collision objects in the world", f.stats.objectsInWorld, "");
  bench::Print("  broadphase pairs", f.stats.broadphasePairs, "");
  bench::Print("  touching collider pairs", f.stats.touchingPairs, "");
}

}  // namespace

int main(int argc, char** argv) {
  int steps = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  std::string only = argc > 2 ? argv[2] : "";
  auto wanted = [&only](const char* name) { return only.empty() || only == name; };
  Log::SetConsoleEnabled(false);
  // All three live side by side, each with its own engine and world, and are
  // stepped in turn. Engines are made and destroyed in stack order.
  std::vector<std::unique_ptr<Arena>> arenas;
  std::vector<const char*> names;
  for (auto [kind, name] : {std::pair{Kind::PlainCapsules, "capsules"}, std::pair{Kind::Fighters, "fighters"},
                            std::pair{Kind::FightersWithLimbsInWorld, "limbs"}})
    if (wanted(name)) {
      arenas.push_back(MakeArena(kind));
      names.push_back(name);
    }
  std::vector<Arena*> order;
  for (auto& a : arenas) {
    Warm(*a, 300);
    order.push_back(a.get());
  }
  std::vector<Figures> figures = Measure(order, steps);
  Figures capsules, fighters, limbs;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string n = names[i];
    (n == "capsules" ? capsules : n == "fighters" ? fighters : limbs) = figures[i];
  }
  std::printf("physics step, %d steps of %.0f ms measured after 300 warm-up steps; 400 static tile boxes\n", steps,
              kDt * 1000.0f);
  if (wanted("capsules")) Report("20 plain capsules", capsules);
  if (wanted("fighters")) Report("20 fighters: capsule + sphere, 10 hidden ragdoll limbs each", fighters);
  if (wanted("limbs")) Report("20 fighters with their limbs left in the world (kinematic, own layer)", limbs);
  if (wanted("fighters")) {
    Arena* fighterArena = nullptr;
    for (size_t i = 0; i < names.size(); ++i)
      if (std::string(names[i]) == "fighters") fighterArena = arenas[i].get();
    ProbeFigures probe = MeasureProbes(*fighterArena, steps);
    std::printf("\nground probe of the 20 fighters, one batch per step (%d of them grounded)\n", probe.grounded);
    bench::Print("  own body left out before the shape tests, median", probe.filtered.median, "us");
    bench::Print("  own body swept and its hit dropped, median", probe.unfiltered.median, "us");
    bench::Print("  closed-form query (own body left out), median", probe.closedForm.median, "us");
    bench::Print("  probe / step, own body left out (medians)", probe.filtered.median / fighters.micros.median, "x");
    bench::Print("  probe / step, own body swept (medians)", probe.unfiltered.median / fighters.micros.median, "x");
    bench::Print("  probe / step, closed-form query (medians)", probe.closedForm.median / fighters.micros.median, "x");
    bench::Print("  closed-form casts decided without Bullet", 100.0 * probe.closedFormShare, "%");
    bench::Print("  closed form: casts with another collider than Bullet's", probe.colliderMismatches, "");
    bench::Print("  closed form: largest distance gap to Bullet's", probe.largestDistanceGap * 1000.0f, "mm");
  }
  std::printf("\n");
  if (only.empty()) {
    bench::Print("fighters / plain capsules (median)", fighters.micros.median / capsules.micros.median, "x");
    bench::Print("limbs left in / limbs hidden (median)", limbs.micros.median / fighters.micros.median, "x");
  }
  while (!arenas.empty()) arenas.pop_back();
  return 0;
}
