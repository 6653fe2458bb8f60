/*
 * Turns argv into an AppOptions with CLI11. ParseCommandLine builds the parser, lets
 * DeclareOptions bind it to the fields of `out`, then parses and maps CLI11's exceptions to an
 * exit code. An option that is not given leaves its field untouched, so the defaults are the
 * initializers in AppOptions. Values are checked during the parse, so a bad one ends in the same
 * one-line error path as an unknown flag.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/ExitCodes.h"
#include "app/OptionChecks.h"

#ifndef KELVASH_VERSION
// Has to be a string literal, because the version flag joins it to "kelvash " by literal
// concatenation.
#define KELVASH_VERSION "0.0.0"
#endif

namespace app {

void DeclareOptions(CLI::App& cli, AppOptions& out) {
  // Running.
  cli.add_flag("--headless", out.headless, "Run without a window, with a fixed 0.02 s frame");
  cli.add_option("--scene", out.scene, "Scene to start: a name from content/scenes or a path to a scene file")
      ->type_name("NAME|PATH");
  // The field is an optional, so an explicit 0 stays distinct from no --frames at all; a headless
  // run treats the two differently.
  cli.add_option("--frames", out.frames,
                 "Quit after N frames; 0: until the match or the window ends (headless default: 30000)")
      ->type_name("N")->check(WholeNumber(0, 100'000'000));
  // The range is that of the uint32_t field. Without the option the field stays empty and the run
  // picks its own seed.
  cli.add_option("--seed", out.seed, "Seed of the shared random generator (a seeded headless run replays exactly)")
      ->type_name("S")->check(WholeNumber(0, UINT32_MAX));
  // Files.
  cli.add_option("--data-dir", out.dataDir, "Folder for saved progress and settings")->type_name("DIR");
  cli.add_option("--content-dir", out.contentDir, "Folder with the game's content (found automatically)")
      ->type_name("DIR");
  cli.add_option("--log-level", out.logLevel, "Lowest log level shown (default: warning)")
      ->type_name("info|warning|error|exception|none")->check(OneOf({"info", "warning", "error", "exception", "none"}));
  // Window.
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the window after the last frame")->type_name("FILE");
  cli.add_option("--width", out.width, "Window width in pixels")->type_name("W")->check(WholeNumber(160, 7680));
  cli.add_option("--height", out.height, "Window height in pixels")->type_name("H")->check(WholeNumber(120, 4320));
  cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--msaa", out.msaa,
                 "Multisampling samples: 0 (off), 2, 4 or 8; kept for later runs (default: off on a software "
                 "renderer, 4 with a GPU)")
      ->type_name("N")->check(OneOf({"0", "2", "4", "8"}));
  // Developer tools.
  cli.add_flag("--cheats", out.cheats, "Show the developer controls (level choice, camera tuning)");
  cli.add_flag("--fixed-delta", out.fixedDelta, "Step every frame by the fixed delta, also in a window");
  cli.add_option("--preview-result", out.previewResult, "End (win, lose) or pause every level 1 s after it starts (settings: with the pause panel's settings open)")
      ->type_name("win|lose|pause|settings")->check(OneOf({"win", "lose", "pause", "settings"}));
  cli.add_option("--level", out.level, "Level to play a match on: a level name or 'random'")->type_name("NAME|random");
  cli.add_option("--matches", out.matches, "Headless: play N matches one after another (seed + i for match i)")
      ->type_name("N")->check(WholeNumber(1, 100'000));
  cli.add_option("--report", out.report, "Headless matches: write a JSON report of every match to FILE")
      ->type_name("FILE");
  // Two flags share one optional, which keeps a third state: with neither given it stays empty and
  // the run decides by whether it has a window. The lambdas hold `out` by reference, so it must
  // outlive the parse.
  cli.add_flag_callback("--autoplay", [&out] { out.autoplay = true; },
                        "The player's fighter is driven by the bot mind (default when headless)");
  cli.add_flag_callback("--no-autoplay", [&out] { out.autoplay = false; }, "The player's fighter waits for the controls");
}

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Kelvash: a physics arena brawler", "kelvash"};
  cli.set_version_flag("--version", "kelvash " KELVASH_VERSION, "Print the version and exit");
  DeclareOptions(cli, out);
  try {
    // Help and version requests also arrive as exceptions. They and ArgumentMismatch derive from
    // ParseError, so its handler must stay last; placed first, it would turn --help into a usage
    // error.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return kExitOk;
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 says "--frames: 1 required N missing"; a person says this.
    const std::string what = e.what();
    // Keeps the text before the first colon: "--frames: 1 required N missing" gives "--frames".
    // Without a colon, find returns npos and the whole message is kept.
    std::fprintf(stderr, "kelvash: %s: needs a value (see --help)\n", what.substr(0, what.find(':')).c_str());
    return kExitUsage;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "kelvash: %s (see --help)\n", e.what());
    return kExitUsage;
  }
  // Empty means the run goes on with the filled `out`.
  return std::nullopt;
}

}  // namespace app
