// The level tool on small layouts: what it refuses and why, and that the scene it
// writes is the one the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/level_tool/LevelLayout.h"
#include "tools/level_tool/LevelScene.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before LoadLayout opens the same path. Opening it truncates what was there, which lets several
// layouts reuse one name in turn. An exception from LoadLayout is not caught here and reaches the
// caller.
level_tool::LevelLayout Layout(const std::string& name, const std::string& json) {
  fs::path path = fs::temp_directory_path() / ("kelvash-layout-" + name + ".json");
  std::ofstream(path) << json;
  level_tool::LevelLayout layout = level_tool::LoadLayout(path.string());
  fs::remove(path);
  return layout;
}

// Gives the text of the std::runtime_error that the build throws. The layout is already loaded by
// then, so loading errors never pass through this catch.
std::string Refusal(const level_tool::LevelLayout& layout) {
  try {
    level_tool::BuildLevelScene(layout, KELVASH_TEST_CONTENT_DIR);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(LevelTool, RefusesHexTilesThatCollideInACellOrFallOutsideTheGridNamingTheCells) {
  // Lines 1 and 3 (odd, shifted half a cell) start left of the even lines' first tile.
  auto layout = Layout("collide", R"({ "name": "collide", "grid": "hex", "size": 1,
                                      "cells": ["GGGG", ".GGG", "GGGG", ".GGG"] })");
  std::string why = Refusal(layout);
  EXPECT_NE(why.find("cell (row 0, column 1): tiles 'G_0_1' and 'G_1_1' fall into the same cell"), std::string::npos) << why;
  EXPECT_NE(why.find("cell (row -1, column 3): tile 'G_0_3' falls outside the grid"), std::string::npos) << why;
}

TEST(LevelTool, RefusesLayoutsAGameCouldNotPlayWithOneClearLine) {
  struct Case {
    const char* json;
    const char* says;
  };
  // Cells are named by place in the line, then by line counted from the bottom: the box in "boxy"
  // is in the second of five strings at place 1, so 4 - 1 = 3 gives "cell 1, 3". "boxy" and "rim"
  // use the same 5 x 5 size as "small" and are just as short of start positions, so each row looks
  // for its own line within the message. In "rim" one ring takes 5 x 5 down to the 3 x 3 minimum.
  const Case cases[] = {
      {R"({ "name": "small", "cells": ["GGGGG", "GGGGG", "GGGGG", "GGGGG", "GGGGG"] })",
       "only 1 free ground cells off the two outer rings; a level needs 20 start positions"},
      {R"({ "name": "boxy", "cells": ["GGGGG", "GBGGG", "GGGGG", "GGGGG", "GGGGG"] })",
       "cell 1, 3: a box on a ring the bots will avoid as dangerous while it stands"},
      // Off the two outer rings, but on the third from the low edge, which the bots count
      // as dangerous once the first ring has started and until the third does.
      {R"({ "name": "boxy3", "cells": ["GGGGGGGGGGGG", "GGGGGGGGGGGG", "GGGGGGGGGGGG", "GGGGGGGGGGGG",
             "GGGGGGGGGGGG", "GGGGGGGGGGGG", "GGGGGGGGGGGG", "GGGGGGGGGGGG", "GGGGGGGGGGGG",
             "GGGGGGGGBGGG", "GGGGGGGGGGGG", "GGGGGGGGGGGG"], "rings": { "minRows": 6, "minColumns": 6 } })",
       "cell 8, 2: a box on a ring the bots will avoid as dangerous while it stands"},
      {R"({ "name": "rim", "cells": ["GGGGG", "GGGGG", "GGGGG", "GGGGG", "GGGGG"],
             "rings": { "minRows": 3, "minColumns": 3 } })",
       "rings/minRows: the arena stops shrinking after 1 rings, but the bots keep avoiding its rim"},
      {R"({ "name": "odd", "cells": ["GZG"] })", "cells/0: unknown cell character 'Z'"},
      {R"({ "name": "wet", "cells": ["G"], "legend": { "x": { "tile": "water", "let": "rock" } } })",
       "legend/x: obstacles, boxes and starts stand on ground"},
      {R"({ "name": "rings", "cells": ["G"], "rings": { "interval": 4, "warning": 5 } })",
       "rings/interval: must exceed the warning time"},
  };
  for (const Case& c : cases) {
    std::string why;
    // Layout runs as an argument, before Refusal's own try is entered, so a layout refused while
    // loading lands in this catch and one refused while building comes back as the return value. A
    // row need not say which stage refuses it.
    try {
      why = Refusal(Layout("case", c.json));
    } catch (const std::runtime_error& e) {
      why = e.what();
    }
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST(LevelTool, AWrittenLevelHasItsGridTwentyStartsOffTheTwoOuterRingsAKillZoneAndACamera) {
  auto layout = Layout("fine", R"({ "name": "fine", "size": 2, "cells": [
      "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGRGGCGGG", "GGGGGGGGGG",
      "GGG..GGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG" ],
      "rings": { "minRows": 4, "minColumns": 4, "interval": 20, "warning": 5 } })");
  nlohmann::json scene = level_tool::BuildLevelScene(layout, KELVASH_TEST_CONTENT_DIR);
  // The explicit reference return type matters: plain deduction would return a copy, and the
  // references taken below into its components would dangle. A missing object throws, which fails
  // the test with its name.
  auto find = [&](const std::string& name) -> const nlohmann::json& {
    for (const auto& o : scene["objects"])
      if (o["name"] == name) return o;
    throw std::runtime_error("no " + name);
  };
  const auto& map = find("Map")["components"][0];
  EXPECT_EQ(map["type"], "LevelMap");
  EXPECT_EQ(map["Columns"].size(), 10u);
  // The outer index is the line counted from the bottom and the inner one the place in it. The R
  // is in the fourth of ten strings at place 3, so it is found at 9 - 3 = 6, then 3.
  EXPECT_EQ(map["Columns"][6]["Rows"][3]["AddObject"], "Arena/R_3_6");
  EXPECT_TRUE(map["Columns"][4]["Rows"][3].is_null()) << "a hole is an entry with no record";
  EXPECT_EQ(map["MinRows"], 4);
  const auto& starts = find("StartPositions")["children"];
  ASSERT_EQ(starts.size(), 20u);
  // Centred 10 x 10 grid of 2-unit tiles: ring 2 is centred 5 units out, ring 1 at 7.
  for (const auto& s : starts) {
    // Tile centres lie at 1, 3, 5, 7 and 9 units either side of the origin, so a limit of 6
    // separates the third ring from the second. The inner 6 x 6 block has 36 cells; the R, the C
    // and two holes leave 32 for the 20 starts.
    float x = s["position"][0], z = s["position"][2];
    EXPECT_LT(std::abs(x), 6.0f) << "off the two outer rings";
    EXPECT_LT(std::abs(z), 6.0f);
  }
  EXPECT_TRUE(find("KillZone")["components"][0]["isTrigger"].get<bool>());
  EXPECT_NO_THROW(find("CameraRig"));
}

TEST(LevelTool, SlitsBetweenNeighbouringRocksNarrowerThanAFighterAreFilledAndWideGapsAreNot) {
  // Rocks are 1.5 wide on 2-unit cells: neighbours leave a 0.5 slit; a rock two cells
  // away leaves 2.5, which fighters walk through.
  auto layout = Layout("slits", R"({ "name": "slits", "size": 2, "cells": [
      "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGRRGRGGGG", "GGRGGGGGGG",
      "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG" ],
      "rings": { "minRows": 4, "minColumns": 4 } })");
  nlohmann::json scene = level_tool::BuildLevelScene(layout, KELVASH_TEST_CONTENT_DIR);
  std::vector<nlohmann::json> fillers;
  int rocks = 0;
  for (const auto& o : scene["objects"])
    if (o["name"] == "Arena")
      for (const auto& piece : o["children"]) {
        // Pieces without a prefab entry fall back to a default that does not match, so they are
        // skipped instead of throwing.
        if (piece.value("prefab", "") != "level/Rock") continue;
        ++rocks;
        // Every child of a rock is counted as a filler, so a rock given children of another kind
        // would break the count below.
        for (const auto& child : piece.value("children", nlohmann::json::array())) fillers.push_back(child);
      }
  ASSERT_EQ(rocks, 4);
  ASSERT_EQ(fillers.size(), 2u) << "one along the line, one across it; none towards the far rock";
  for (const auto& f : fillers) {
    const auto& box = f["components"][0];
    EXPECT_EQ(box["type"], "BoxCollider");
    EXPECT_EQ(f["layer"], "Obstacle");
    const float x = box["size"][0], z = box["size"][2];
    EXPECT_NEAR(std::min(x, z), 0.6f, 1e-4f) << "the 0.5 slit and a little into both rocks";
    EXPECT_NEAR(std::max(x, z), 1.5f, 1e-4f);
    // A filler's position is relative to the rock that holds it. Adding both axes, like taking min
    // and max of the size, lets one check serve fillers lying along a line and across it.
    const float offset = std::abs(f["position"][0].get<float>()) + std::abs(f["position"][2].get<float>());
    EXPECT_NEAR(offset, 1.0f, 1e-4f) << "half way to the neighbour";
  }
}

}  // namespace
