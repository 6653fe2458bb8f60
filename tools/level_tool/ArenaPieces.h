#pragma once
// The scene objects the tool places for each kind of cell: tiles, obstacles, boxes.
// Every piece is named after its layout cell ("G_4_2": ground at character 4 of the
// line 2 from the camera side), so a refused layout names the cell the author wrote.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/level_tool/LevelLayout.h"

namespace level_tool {

struct PieceSpot {
  /// Layout cell: character index along the line, line index counted from the camera side.
  int x = 0, y = 0;
  /// World position of the cell's centre on the ground (y = 0).
  float wx = 0.0f, wz = 0.0f;
  /// Path of the object holding the pieces ("Arena").
  std::string parent;
};

/// Name of the object a piece gets for its cell: "<prefix>_<x>_<y>".
std::string PieceName(const char* prefix, const PieceSpot& spot);

nlohmann::json GroundTile(const LevelLayout& layout, const PieceSpot& spot);
nlohmann::json WaterTile(const LevelLayout& layout, const PieceSpot& spot);
/// An obstacle of the given kind ("rock", "pillar", "wall", "crate", "barrel", "stall"); throws
/// std::runtime_error for an unknown kind.
nlohmann::json Obstacle(const LevelLayout& layout, const std::string& kind, const PieceSpot& spot);
/// A breakable box that drops a glove (the level prefab).
nlohmann::json BoxPiece(const PieceSpot& spot);

}  // namespace level_tool
