/*
 * Runs matches by stepping an engine in a plain loop and collects a record of each.
 * RunHeadlessMatches picks level and seed per match and hands them to PlayHeadlessMatch, which
 * builds a fresh runtime, loads the scene, steps it until the outcome and payout are in, and
 * copies the findings out before shutdown. The recorder listens to the match's events, while
 * RingCounter feeds it the map's. The scene helpers at the end work on a loaded scene and answer
 * null or false when it holds no match.
 */
#include "app/HeadlessMatch.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/GameRuntime.h"
#include "app/MatchRecorder.h"
#include "app/MatchReport.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/match/LevelController.h"
#include "game/level/match/LevelTotalsManager.h"
#include "game/level/match/MatchAutoplay.h"

namespace app {

namespace {

// Ten minutes of game time: far past any match the levels are made for.
constexpr int kDefaultFrameLimit = 30000;
constexpr double kProgressEvery = 10.0;  // seconds of game time
constexpr size_t kRotationSize = sizeof(kLevelRotation) / sizeof(kLevelRotation[0]);

// Passes the current map's update events on to the recorder for as long as it lives. The map's
// instance id is kept beside the pointer, so the destructor can ask whether the map still exists
// without touching it. With no map it does nothing.
class RingCounter {
 public:
  explicit RingCounter(MatchRecorder& recorder) : _recorder(recorder) {
    _map = Kelvash::Level::BaseLevelMap::Instance();
    if (!_map) return;
    _mapId = _map->GetInstanceID();
    _map->OnMapUpdate.Add<&RingCounter::OnRing>(this);
  }
  ~RingCounter() {
    if (_map && engine::Object::IsAlive(_mapId)) _map->OnMapUpdate.Remove<&RingCounter::OnRing>(this);
  }
  void OnRing() { _recorder.OnRingFallen(); }

 private:
  MatchRecorder& _recorder;
  Kelvash::Level::BaseLevelMap* _map = nullptr;
  int32_t _mapId = 0;
};

}  // namespace

MatchRecord PlayHeadlessMatch(const AppOptions& base, const std::string& level, uint32_t seed, const std::string& contentDir) {
  // Seeding comes before the runtime is built, so numbers drawn while the content and scene load
  // also follow from the seed.
  engine::Random::InitState(seed);
  AppOptions options = base;
  options.headless = true;
  options.ephemeralStore = true;
  options.offline = true;  // a seed alone replays the match
  GameRuntime runtime(options, contentDir);
  engine::Engine& engine = runtime.engine;
  GameComposition& game = runtime.game;

  engine.Scenes().LoadScene(level);
  engine::Scene* scene = engine.Scenes().GetActiveScene();
  Kelvash::Level::LevelController* controller = scene ? FindLevelController(*scene) : nullptr;
  if (!controller) throw std::runtime_error("scene '" + level + "' is not a level: it has no LevelController");
  const bool autoplay = options.autoplay.value_or(true);
  if (autoplay) AttachAutoplay(*scene);
  EventManager& events = game.Project().Scope().Resolve<EventManager>();

  MatchRecord record;
  record.level = level;
  record.seed = seed;
  {
    // The recorder must exist before the first step, or it could miss the hand-over that starts
    // its clock. The block around it ends before Shutdown, so it and the ring counter unsubscribe
    // while the engine is still up; the counter, declared second, goes first because it refers to
    // the recorder.
    MatchRecorder recorder(*controller, events, autoplay);
    RingCounter rings(recorder);
    auto* context = Kelvash::Core::SceneContext::Of(scene);
    auto* totals = context && context->Scope()
                       ? context->Scope()->TryResolve<Kelvash::LevelTotals::LevelTotalsManager>()
                       : nullptr;
    // A limit of zero or less counts as not given.
    const int limit = options.frames.value_or(0) > 0 ? *options.frames : kDefaultFrameLimit;
    double nextProgress = kProgressEvery;
    for (int frame = 0; frame < limit; ++frame) {
      engine.Step(engine.Settings().fixedDeltaTime);
      recorder.Sample();
      if (recorder.Started() && !recorder.Decided() && recorder.MatchSeconds() >= nextProgress) {
        std::printf("  t=%.0fs standing=%d rings=%d\n", nextProgress, recorder.Standing(), recorder.RingsFallen());
        std::fflush(stdout);
        nextProgress += kProgressEvery;
      }
      // Both frame numbers are set once: the tests for an unset value keep the first frame on
      // which each condition held.
      if (recorder.Decided() && !record.endFrame) record.endFrame = engine::Time::FrameCount();
      if (totals && totals->IsFinish() && !record.payoutFrame) record.payoutFrame = engine::Time::FrameCount();
      // A decided match keeps stepping until its totals are finished, since the reward is read
      // after the loop. A scene without totals stops at the decision, and the frame limit can
      // still cut the wait short.
      if (recorder.Decided() && (!totals || totals->IsFinish())) break;
    }
    recorder.Fill(record);
    if (totals) {
      record.kills = totals->GetReward().CountKills;
      record.reward = totals->PaidReward();
    }
  }
  engine.Shutdown();
  return record;
}

Kelvash::Level::LevelController* FindLevelController(engine::Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (auto* c = scene.Root(i)->GetComponentInChildren<Kelvash::Level::LevelController>()) return c;
  return nullptr;
}

bool WantsHeadlessMatches(const AppOptions& options) {
  return options.matches > 0 || (options.headless && options.scene.empty());
}

// Neighbouring seeds give neighbouring levels, wrapping at the end: in a rotation of four, seed 10
// takes index 2 and seed 11 index 3.
std::string ResolveLevelName(const std::string& level, uint32_t seed) {
  return level == "random" ? kLevelRotation[seed % kRotationSize] : level;
}

bool MatchOver(engine::Scene& scene) {
  const Kelvash::Level::LevelController* controller = FindLevelController(scene);
  if (!controller || !controller->IsFinish()) return false;
  auto* context = Kelvash::Core::SceneContext::Of(&scene);
  auto* totals = context && context->Scope()
                     ? context->Scope()->TryResolve<Kelvash::LevelTotals::LevelTotalsManager>()
                     : nullptr;
  return !totals || totals->IsFinish();
}

bool AttachAutoplay(engine::Scene& scene) {
  Kelvash::Level::LevelController* controller = FindLevelController(scene);
  if (!controller) return false;
  // Asking again for the same scene leaves the existing component in place, so the fighter is not
  // driven twice.
  if (!controller->GetComponent<Kelvash::Level::MatchAutoplay>())
    controller->GetGameObject().AddComponent<Kelvash::Level::MatchAutoplay>();
  return true;
}

int RunHeadlessMatches(const AppOptions& options, const std::string& contentDir) {
  const std::string level = options.level.empty() ? "random" : options.level;
  const uint32_t seed = options.seed.value_or(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const int count = options.matches > 0 ? options.matches : 1;
  const bool batch = options.matches > 0;

  // Records gather here until the batch is through. An exception from a match leaves the function,
  // so neither the table nor the report is written for matches already played.
  std::vector<MatchRecord> records;
  bool undecided = false;
  for (int i = 0; i < count; ++i) {
    // Each match has its own seed: a batch of 3 from seed 7 plays 7, 8 and 9, and the last can be
    // replayed alone with seed 9.
    const uint32_t matchSeed = seed + static_cast<uint32_t>(i);
    const std::string name = ResolveLevelName(level, matchSeed);
    if (batch) {
      std::printf("match %d/%d: level=%s seed=%u\n", i + 1, count, name.c_str(), matchSeed);
      std::fflush(stdout);
    }
    // Content errors reach the executable's handler, which reports them in one line.
    records.push_back(PlayHeadlessMatch(options, name, matchSeed, contentDir));
    std::printf("%s\n", ResultLine(records.back()).c_str());
    std::fflush(stdout);
    undecided = undecided || records.back().outcome == "undecided";
  }
  if (batch) std::printf("\n%s", SummaryTable(records).c_str());
  if (!options.report.empty()) {
    std::ofstream out(options.report, std::ios::binary | std::ios::trunc);
    out << ReportJson(records);
    // A report that cannot be written returns 1 even if a match was also undecided, which would
    // otherwise give 3.
    if (!out) {
      std::fprintf(stderr, "kelvash: cannot write the report to %s\n", options.report.c_str());
      return 1;
    }
  }
  return undecided ? 3 : 0;
}

}  // namespace app
