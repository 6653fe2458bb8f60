#pragma once
// Runs the map's grid build (SetMap) on the arena's pieces in a headless engine, as
// the game would, and hands back what it stored and where each tile ended up.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace level_tool {

/// An unbreakable obstacle's solid box as the game loads it: the centre's world x and z
/// and its full sizes (the tool places obstacles unrotated and unscaled).
struct ObstacleBox {
  std::string name;
  float x = 0.0f, z = 0.0f;
  float width = 0.0f, depth = 0.0f, height = 0.0f;  // along x, z, y
};

struct GridResult {
  /// The map component's node as the scene stores it (type, grid, origin).
  nlohmann::json map;
  /// Rows of the first column and columns of the grid.
  int rows = 0, columns = 0;
  /// Grid cell (row, column) of every tile, by object name.
  std::map<std::string, std::pair<int, int>> cellOf;
  /// The solid box of every unbreakable obstacle standing in a cell (rocks, pillars, walls, stalls).
  std::vector<ObstacleBox> unbreakable;
  /// Problems the build reported ("cell (row 3, column 4): ..."), empty when clean.
  std::vector<std::string> problems;
};

/// `arena`: the object holding every tile and obstacle; `mapType`: "LevelMap" or
/// "HexCubeLevelMap"; `size`: the cell pitch.
GridResult BuildGrid(const nlohmann::json& arena, const std::string& mapType, float size, const std::string& contentDir);

}  // namespace level_tool
