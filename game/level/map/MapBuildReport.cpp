/*
 * Turns one recorded build problem into a line for a log or an error list, giving the cell first
 * and then the objects by name; the two kinds that involve a single object leave second unread.
 */
#include "game/level/map/MapBuildReport.h"

namespace Kelvash::Level {

std::string MapBuildProblem::Describe() const {
  std::string cell = "cell (row " + std::to_string(row) + ", column " + std::to_string(column) + "): ";
  switch (kind) {
    case Kind::TilesShareCell:
      return cell + "tiles '" + first + "' and '" + second + "' fall into the same cell";
    case Kind::TileOutsideGrid:
      return cell + "tile '" + first + "' falls outside the grid";
    case Kind::ObstaclesShareCell:
      return cell + "obstacles '" + first + "' and '" + second + "' fall into the same cell";
    case Kind::ObstacleWithoutTile:
      return cell + "obstacle '" + first + "' stands on no tile";
  }
  // Reached when kind holds a value outside the four enumerators, so the function still returns
  // text.
  return cell + "unknown problem";
}

}  // namespace Kelvash::Level
