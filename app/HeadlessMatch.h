#pragma once
// Matches played without a window, to their end: one (--level NAME|random) or a
// batch (--matches N), each from a fresh engine with its own seed so that a seed
// replays exactly. Prints a progress line every 10 s of game time and a result line
// per match; a batch ends with a summary table and, with --report, a JSON report.
#include <cstdint>
#include <string>

#include "app/AppOptions.h"
#include "app/MatchReport.h"
#include "game/shell/LevelRotation.h"

namespace engine {
class Scene;
}
namespace Kelvash::Level {
class LevelController;
}

namespace app {

/// The game's level rotation; "random" walks it from the seed.
using Kelvash::Game::kLevelRotation;

/// True when the options ask for headless matches: --matches, or --headless
/// without --scene (with --level NAME|random, or a random level).
bool WantsHeadlessMatches(const AppOptions& options);
/// The level a --level value names; "random" picks from the rotation by seed.
std::string ResolveLevelName(const std::string& level, uint32_t seed);
/// The scene's match driver, or null when the scene is no level.
Kelvash::Level::LevelController* FindLevelController(engine::Scene& scene);
/// Lets the bot mind drive the player's fighter of the scene's match; false when
/// the scene has no match.
bool AttachAutoplay(engine::Scene& scene);

/// True once the scene's match is decided and its reward paid; false for a scene
/// without a match.
bool MatchOver(engine::Scene& scene);

/// One match on `level` from a fresh engine seeded with `seed`, to its payout or
/// to the frame limit (options.frames, else ten minutes of game time). Throws on a
/// content error.
MatchRecord PlayHeadlessMatch(const AppOptions& options, const std::string& level, uint32_t seed,
                              const std::string& contentDir);

/// Plays them. Exit code: 0 when every match was decided, 3 when a frame limit
/// ended one undecided, 1 on a content error, 2 on a bad command line.
int RunHeadlessMatches(const AppOptions& options, const std::string& contentDir);

}  // namespace app
