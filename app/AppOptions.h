#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  /// A scene name from content/scenes or a path to a scene file; empty: the first scene.
  std::string scene;
  /// Quit after this many frames; 0 runs until the game quits (or, headless, a default length).
  int frames = 0;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string contentDir;
  std::string logLevel = "info";
  std::string screenshot;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Shows the developer controls (level choice, camera tuning).
  bool cheats = false;
  /// Windowed runs step the fixed delta per frame instead of the real clock (screenshots).
  bool fixedDelta = false;
  /// "win" or "lose": a level ends that way 1 s after it starts (result screenshots).
  std::string previewResult;
};

/// Parses argv. Returns an exit code when the program should stop at once
/// (--help, bad flags), with the text already printed.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace app
