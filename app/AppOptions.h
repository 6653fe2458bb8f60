#pragma once
// The command line of the game executable. To add an option: a field here and one
// line in DeclareOptions (AppOptions.cpp); its errors then read like all the others.
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct AppOptions {
  bool headless = false;
  /// A scene name from content/scenes or a path to a scene file; empty: the first scene.
  std::string scene;
  /// Quit after this many frames. 0: until the match or the window ends. Not given:
  /// windowed runs go on until the window closes, headless runs play kHeadlessDefaultFrames.
  std::optional<int> frames;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string contentDir;
  std::string logLevel = "warning";
  std::string screenshot;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Multisampling samples (0 off, 2, 4, 8); not given: the stored choice, else by the machine.
  std::optional<int> msaa;
  /// Shows the developer controls (level choice, camera tuning).
  bool cheats = false;
  /// Windowed runs step the fixed delta per frame instead of the real clock (screenshots).
  bool fixedDelta = false;
  /// "win" or "lose": a level ends that way 1 s after it starts; "pause": it is paused then, "settings": paused
  /// with the panel's settings open (screenshots).
  std::string previewResult;
  /// Headless matches: a level name or "random"; empty with --headless and no --scene: "random".
  std::string level;
  /// Headless: play this many matches one after another (match i uses seed + i).
  int matches = 0;
  /// Headless matches: write a JSON report of every match here.
  std::string report;
  /// The player's fighter is driven by the bot mind (default on when headless).
  std::optional<bool> autoplay;
  /// Progress and settings go to a store that forgets at exit (headless matches).
  bool ephemeralStore = false;
  /// No time services are asked (headless matches): their answers come at moments of
  /// the wall clock, and what wakes on them (the shop's first draw of offers) would
  /// take from the match's random numbers at a different frame in every run.
  bool offline = false;
};

/// A headless run without --frames plays this long (10 minutes of game time at 0.02 s).
constexpr int kHeadlessDefaultFrames = 30000;

/// Declares every option on the parser, bound to the fields of `out`.
void DeclareOptions(CLI::App& cli, AppOptions& out);

/// Parses argv. Returns an exit code when the program should stop at once: 0 after
/// --help or --version, kExitUsage after one line on stderr for a bad command line.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace app
