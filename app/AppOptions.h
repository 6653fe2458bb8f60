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
};

/// Parses argv. Returns an exit code when the program should stop at once
/// (--help, bad flags), with the text already printed.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace app
