#pragma once
// A level as its author writes it: a text grid of cells with a legend, the ring
// timing, a colour theme, the camera and any extra scene objects. See README.md.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace level_tool {

/// What one grid character stands for.
struct CellKind {
  /// "ground", "water" or empty (no tile).
  std::string tile;
  /// An obstacle piece standing on the tile ("rock", "crate", "stall", ...), or empty.
  std::string let;
  /// A breakable box (not part of the grid) stands on the tile.
  bool box = false;
  /// A fighter may start here (the tool also picks start cells by itself).
  bool start = false;
};

struct LevelLayout {
  std::string file;
  std::string name;
  /// "square" or "hex".
  std::string grid = "square";
  /// Square: tile width. Hex: corner radius. World units.
  float size = 2.0f;
  /// Text lines, the first one farthest from the camera (largest z).
  std::vector<std::string> lines;
  std::map<char, CellKind> legend;

  int minRows = 2;
  int minColumns = 2;
  float ringInterval = 20.0f;
  float ringWarning = 5.0f;

  /// Named colours ("ground", "ground2", "water", "rock", "crate", "base", "sky", ...).
  std::map<std::string, std::string> theme;
  float cameraHeight = 16.0f;
  float cameraDistance = 12.0f;
  float fieldOfView = 50.0f;
  /// Offset of the match camera behind the player's fighter (height, distance back).
  float followHeight = 15.0f;
  float followDistance = 11.0f;
  /// Movers, moving and rotating platforms (see Features.h).
  nlohmann::json features = nlohmann::json::array();
  /// Scene objects added as they stand (decoration).
  nlohmann::json extras = nlohmann::json::array();

  std::string Colour(const std::string& key, const std::string& fallback) const {
    auto it = theme.find(key);
    return it == theme.end() ? fallback : it->second;
  }
};

/// Reads a layout file; throws std::runtime_error("<file>: <field>: <what>").
LevelLayout LoadLayout(const std::string& path);

}  // namespace level_tool
