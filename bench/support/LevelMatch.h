#pragma once
// The load of a match as the game plays it, without drawing: a shipped level built
// by the executable's own modules and composition (sound into the silent record,
// saves in memory), the match driver spawning `fighters` at the level's start
// positions (more places are made round them when the level has fewer), every
// fighter driven by the bot mind, the player's included. With `keepAlive` nobody
// drops out (full health far above any hit, put back at its start when it falls),
// so the load stays the same however long it runs; without it the match plays to
// its end as a headless match does.
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "bench/support/HeadlessModules.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
}  // namespace engine
namespace app {
class GameComposition;
}  // namespace app
namespace Kelvash::Level {
class LevelController;
}

namespace bench {

class LevelMatch {
 public:
  static constexpr float kDt = 0.02f;

  LevelMatch(const char* contentDir, const std::string& level, unsigned seed, int fighters, bool keepAlive);
  ~LevelMatch();
  LevelMatch(const LevelMatch&) = delete;
  LevelMatch& operator=(const LevelMatch&) = delete;

  engine::Engine& Engine() { return *_host.engine; }
  Kelvash::Level::LevelController& Controller() { return *_controller; }

  /// Frames until every fighter stands in the arena (the driver spawns them two
  /// seconds in); false when the match never started.
  bool StartFight(int maxFrames = 400);
  /// One frame of kDt (fallen fighters put back first, when kept alive).
  void Frame();
  /// Frames stepped since the level loaded.
  int FrameCount() const { return _frames; }
  /// Fighters spawned and still in the scene.
  int Fighters() const;
  /// Spawned fighters standing on the arena now.
  int OnArena() const;
  /// The match is decided (always false when fighters are kept alive).
  bool Finished() const;

 private:
  void AddStartPositions(int fighters);

  app::AppOptions _options;  // first: seeds the shared generator before anything is built
  HeadlessModules _host;
  std::unique_ptr<app::GameComposition> _game;
  Kelvash::Level::LevelController* _controller = nullptr;
  bool _keepAlive;
  bool _kept = false;
  int _frames = 0;
  std::vector<engine::Vec3> _homes;  // by spawn slot
};

}  // namespace bench
