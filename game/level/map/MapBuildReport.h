#pragma once
// What went wrong while a grid was built from the tiles and obstacles of a scene.
// The game only logs these; the level tool refuses a level that has any.
#include <string>
#include <vector>

namespace Kelvash::Level {

struct MapBuildProblem {
  enum class Kind {
    /// Two tiles fell into one cell; the later one replaced the earlier.
    TilesShareCell,
    /// A tile fell outside the grid and was left out.
    TileOutsideGrid,
    /// Two obstacles fell into one cell; the later one replaced the earlier.
    ObstaclesShareCell,
    /// An obstacle's cell has no tile; it was left out.
    ObstacleWithoutTile,
  };
  Kind kind;
  int row = 0;
  int column = 0;
  /// Names of the objects involved, the one left out or replaced first.
  std::string first;
  std::string second;

  /// "cell (row 3, column 4): tiles 'A' and 'B' share it".
  std::string Describe() const;
};

struct MapBuildReport {
  /// False when the scene held no tile at all ("Map is empty!!!"); the grid is unchanged.
  bool built = false;
  std::vector<MapBuildProblem> problems;
  bool Clean() const { return built && problems.empty(); }
};

}  // namespace Kelvash::Level
