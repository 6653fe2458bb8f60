#pragma once
// Turns a layout into a level scene: the arena's pieces from the text grid, the grid
// itself built by the game's own map code, start positions, the camera rig, kill zone,
// navigation builder and the match objects.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/level_tool/LevelLayout.h"

namespace level_tool {

/// Fighters a level must have room for, the player included.
inline constexpr int kStartPositions = 20;
/// Fighters start and boxes stand this many rings in from the grid's edge at least:
/// the bots treat the two outer rings as about to fall from the first second, so a
/// fighter or box there is a target nobody walks to.
inline constexpr int kFirstStartRing = 2;

/// Builds the whole scene; throws std::runtime_error naming the layout file and the
/// cell when the layout cannot make a playable level (tiles colliding in a cell or
/// falling outside the grid, too few start cells, unknown pieces).
nlohmann::json BuildLevelScene(const LevelLayout& layout, const std::string& contentDir);

}  // namespace level_tool
