// kelvash_level_tool: writes the level scenes from their layouts.
//
//   kelvash_level_tool                 every layout in tools/level_tool/layouts
//   kelvash_level_tool location3 ...   only these
//   --check                            build and verify, write nothing
//   --layouts DIR --content DIR        other folders (defaults: the source tree's)
//
// A layout the game could not play (tiles in one cell, tiles outside the grid, too
// few start cells) is refused with one line per problem naming the cell, and the
// tool exits with 1 without writing that level.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "tools/level_tool/LevelLayout.h"
#include "tools/level_tool/LevelScene.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  CLI::App app("Writes the level scenes from their layouts");
  std::vector<std::string> names;
  std::string layouts = KELVASH_LEVEL_LAYOUTS_DIR;
  std::string content = KELVASH_SOURCE_CONTENT_DIR;
  bool check = false;
  app.add_option("levels", names, "Level names (default: every layout)");
  app.add_option("--layouts", layouts, "Folder of the layouts");
  app.add_option("--content", content, "Content folder (scenes are written to its scenes/)");
  app.add_flag("--check", check, "Build and verify only");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);

  if (names.empty()) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(layouts, ec))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    if (ec) {
      std::fprintf(stderr, "kelvash_level_tool: cannot read %s: %s\n", layouts.c_str(), ec.message().c_str());
      return 1;
    }
    std::sort(names.begin(), names.end());
  }
  int failed = 0;
  for (const std::string& name : names) {
    try {
      level_tool::LevelLayout layout = level_tool::LoadLayout((fs::path(layouts) / (name + ".json")).string());
      if (layout.name != name) throw std::runtime_error(layout.file + ": name: '" + layout.name + "' differs from the file name");
      nlohmann::json scene = level_tool::BuildLevelScene(layout, content);
      if (!check) {
        fs::path out = fs::path(content) / "scenes" / (name + ".json");
        std::ofstream file(out);
        file << scene.dump(1) << "\n";
        if (!file) throw std::runtime_error("cannot write " + out.string());
      }
      std::printf("%s: %s\n", name.c_str(), check ? "ok" : "written");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kelvash_level_tool: %s\n", e.what());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
