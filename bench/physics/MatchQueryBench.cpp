// The fighters' per-frame queries on a match's own world: after each frame of a
// seeded 20-fighter match (bots driving every fighter), the bots' attack rays and
// the batched ground probe are cast again exactly as the game casts them, once
// each per frame as in the game, and timed: the closed-form queries the game uses
// next to Bullet's own casts of the same queries. The answers are compared too
// (press / release / neither for a ray, the collider met for a probe): a
// mismatch is printed and fails the run.
//
//   build/<dir>/bench/physics/bench_match_queries [frames] [--level NAME] [--seed S]
//   (default 2000 measured frames after 1500 warm-up, location1, seed 1)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "bench/support/LevelMatch.h"
#include "bench/support/MatchArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpherecastCommand.h"
#include "game/character/CharacterGroundCheckManager.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/bot/BotMoveAbility.h"
#include "game/level/match/LevelController.h"

using bench::Clock;
using engine::Vec3;
using Kelvash::Character::CharacterGroundCheckManager;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Bot::BotMoveAbility;

namespace {

constexpr int kWarmup = 1500;

enum class Outcome { Press, Release, Neither };

struct Ray {
  Vec3 origin, direction;
  engine::QueryFilter filter;
  const engine::Rigidbody* own;
};

// The bot's judge: the first thing met that is not on its own body ends the ray.
struct Judge {
  const engine::Rigidbody* own;
  bool metAny = false;
  bool IsSomethingElse(const engine::RaycastHit& hit) {
    metAny = true;
    return hit.GetCollider() && hit.GetRigidbody() != own;
  }
};

template <bool kClosedForm>
Outcome Cast(engine::PhysicsWorld& world, const Ray& ray) {
  Judge judge{ray.own};
  const auto stop = engine::Delegate<bool(const engine::RaycastHit&)>::Bind<&Judge::IsSomethingElse>(&judge);
  const bool pressed =
      kClosedForm ? world.RaycastUntilClosedForm(ray.origin, ray.direction, BotMoveAbility::kProbeLength, ray.filter, stop,
                                                 engine::PhysicsWorld::StopJudges::TheBody)
                  : world.RaycastUntil(ray.origin, ray.direction, BotMoveAbility::kProbeLength, ray.filter, stop);
  return pressed ? Outcome::Press : judge.metAny ? Outcome::Neither : Outcome::Release;
}

// The rays the bots cast this frame, as BotMoveAbility casts them.
void GatherRays(bench::LevelMatch& match, engine::PhysicsWorld& world, std::vector<Ray>& rays) {
  rays.clear();
  for (const engine::Ref<CharacterUnit>& ref : match.Controller().Spawned()) {
    CharacterUnit* unit = ref.Get();
    BotMoveAbility* bot = unit ? unit->GetAbility<BotMoveAbility>() : nullptr;
    Kelvash::Character::PhysicsCharacter* body = unit ? unit->PhysicsCharacter() : nullptr;
    if (!bot || !bot->IsActive() || !body) continue;
    Ray ray{unit->Position() + Vec3(0.0f, BotMoveAbility::kProbeHeight, 0.0f), body->GetTransform().Forward(),
            engine::QueryFilter{bot->AttackLayer(), engine::QueryTriggerInteraction::Ignore}, body->Rigidbody()};
    if (ray.own && world.RayStartsInsideBody(*ray.own, ray.origin, ray.filter)) ray.filter.ignoreBody = ray.own;
    rays.push_back(ray);
  }
}

// The probes the ground-check manager casts this frame.
void GatherProbes(bench::LevelMatch& match, std::vector<engine::SpherecastCommand>& probes) {
  probes.clear();
  for (const engine::Ref<CharacterUnit>& ref : match.Controller().Spawned()) {
    CharacterUnit* unit = ref.Get();
    Kelvash::Character::PhysicsCharacter* body = unit ? unit->PhysicsCharacter() : nullptr;
    engine::CapsuleCollider* capsule = body ? body->CapsuleCollider() : nullptr;
    if (!capsule) continue;
    engine::SpherecastCommand c(capsule->GetTransform().TransformPoint(capsule->Center()),
                                capsule->Radius() * CharacterGroundCheckManager::kRadiusFactor, Vec3(0.0f, -1.0f, 0.0f),
                                capsule->Height() * CharacterGroundCheckManager::kDistanceFactor,
                                CharacterGroundCheckManager::kLayerMask);
    c.ignoreBody = body->Rigidbody();
    probes.push_back(c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::MatchArgs setup = bench::ParseMatchArgs(argc, argv);
  engine::Log::SetMinimumLevel(engine::LogLevel::None);

  bench::LevelMatch match(KELVASH_CONTENT_DIR, setup.level, setup.seed, 20, true);
  if (!match.StartFight()) {
    std::fprintf(stderr, "bench_match_queries: the match on %s never started\n", setup.level.c_str());
    return 1;
  }
  for (int i = 0; i < kWarmup; ++i) match.Frame();
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Of(&match.Engine());

  std::vector<Ray> rays;
  std::vector<engine::SpherecastCommand> probes;
  std::vector<engine::RaycastHit> closedHits, bulletHits;
  std::vector<Outcome> outcomes;
  std::vector<double> rayClosed, rayBullet, probeClosed, probeBullet;
  int mismatches = 0;
  long rayCount = 0, probeCount = 0;
  const engine::PhysicsStats before = world.Stats();
  for (int f = 0; f < setup.frames; ++f) {
    match.Frame();
    GatherRays(match, world, rays);
    GatherProbes(match, probes);
    closedHits.resize(probes.size());
    bulletHits.resize(probes.size());
    outcomes.resize(rays.size());

    // The closed-form queries first, as the game finds the world after its frame.
    Clock::time_point start = Clock::now();
    for (size_t i = 0; i < rays.size(); ++i) outcomes[i] = Cast<true>(world, rays[i]);
    rayClosed.push_back(bench::Us(Clock::now() - start));
    start = Clock::now();
    world.SphereCastBatchClosedForm(probes, closedHits);
    probeClosed.push_back(bench::Us(Clock::now() - start));

    start = Clock::now();
    for (size_t i = 0; i < rays.size(); ++i)
      if (Cast<false>(world, rays[i]) != outcomes[i]) ++mismatches;
    rayBullet.push_back(bench::Us(Clock::now() - start));
    start = Clock::now();
    world.SphereCastBatch(probes, bulletHits);
    probeBullet.push_back(bench::Us(Clock::now() - start));
    for (size_t i = 0; i < probes.size(); ++i)
      if (closedHits[i].GetCollider() != bulletHits[i].GetCollider()) ++mismatches;
    rayCount += static_cast<long>(rays.size());
    probeCount += static_cast<long>(probes.size());
  }
  const engine::PhysicsStats after = world.Stats();

  std::printf("queries of a match on %s, seed %u, %d frames after %d warm-up: %.1f attack rays and %.1f ground probes a frame\n",
              setup.level.c_str(), setup.seed, setup.frames, kWarmup, static_cast<double>(rayCount) / setup.frames,
              static_cast<double>(probeCount) / setup.frames);
  const auto show = [](const char* name, std::vector<double>& samples) {
    const bench::Summary s = bench::Summarize(samples);
    bench::Print(std::string("  ") + name + ", median", s.median, "us");
    bench::Print(std::string("  ") + name + ", mean", s.mean, "us");
  };
  show("the bots' attack rays, closed form, a frame", rayClosed);
  show("the same rays by Bullet's own cast", rayBullet);
  show("the ground probes, closed form, a frame", probeClosed);
  show("the same probes by Bullet's own sweep", probeBullet);
  const double closedRays = static_cast<double>(after.raysInClosedForm - before.raysInClosedForm);
  const double raysByBullet = static_cast<double>(after.raysByBullet - before.raysByBullet);
  const double sweeps = static_cast<double>(after.sweepsInClosedForm - before.sweepsInClosedForm);
  const double sweepsByBullet = static_cast<double>(after.sweepsByBullet - before.sweepsByBullet);
  bench::Print("  attack rays decided in closed form", closedRays + raysByBullet > 0 ? 100.0 * closedRays / (closedRays + raysByBullet) : 0.0, "%");
  bench::Print("  objects Bullet tested on its own, per closed-form ray",
               closedRays > 0 ? static_cast<double>(after.rayObjectsByBullet - before.rayObjectsByBullet) / closedRays : 0.0, "");
  bench::Print("  ground probes decided in closed form",
               sweeps + sweepsByBullet > 0 ? 100.0 * sweeps / (sweeps + sweepsByBullet) : 0.0, "%");
  bench::Print("  answers that differ from Bullet's", mismatches, "");
  return mismatches == 0 ? 0 : 1;
}
