#pragma once
// One cell of a level map and one column of cells. The grid is built while a level
// is authored and stored with the scene; tiles and obstacles are objects of the same
// scene as the map, so the cells hold plain pointers that live as long as the map.
#include <optional>
#include <vector>

namespace Kelvash::Level {

class BasePlatform;
class BaseLet;

struct MapObject {
  /// The cell's tile; may be empty.
  BasePlatform* Platform = nullptr;
  /// The obstacle standing in the cell; may be empty.
  BaseLet* AddObject = nullptr;
};

/// One column of the grid: entry i is the cell in row i. An entry may hold no record.
struct RowMap {
  std::vector<std::optional<MapObject>> Rows;
};

}  // namespace Kelvash::Level
