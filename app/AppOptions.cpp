#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Kelvash: a physics arena brawler"};
  cli.add_flag("--headless", out.headless, "Run without a window: a match that prints its progress");
  cli.add_option("--scene", out.scene, "Scene to start: a name from content/scenes or a path to a scene file");
  cli.add_option("--frames", out.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", out.seed, "Seed of the shared random generator (a seeded headless run replays exactly)");
  cli.add_option("--data-dir", out.dataDir, "Folder for saved progress and settings");
  cli.add_option("--content-dir", out.contentDir, "Folder with the game's content (found automatically)");
  cli.add_option("--log-level", out.logLevel, "Lowest log level shown: info, warning, error, exception, none")
      ->check(CLI::IsMember({"info", "warning", "error", "exception", "none"}));
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the window after the last frame");
  cli.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(160, 7680));
  cli.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(120, 4320));
  cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_flag("--cheats", out.cheats, "Show the developer controls (level choice, camera tuning)");
  cli.add_flag("--fixed-delta", out.fixedDelta, "Step every frame by the fixed delta, also in a window");
  cli.add_option("--preview-result", out.previewResult, "End every level this way 1 s after it starts")
      ->check(CLI::IsMember({"win", "lose"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace app
