#pragma once
// A hexagonal grid: tiles with a pointed top, of circumradius Size, laid out in the
// x-z plane. Lines of constant column run along world x, 1.5 Size apart in z; along
// a line cells are sqrt(3) Size apart in x, and every odd line is shifted by half a
// cell. Cells are found from the offset to the smallest tile x and z of the grid.
#include "game/level/map/LevelMap.h"

namespace Kelvash::Level {

class HexCubeLevelMap : public LevelMap {
 public:
  /// sqrt(3) as the conversion writes it.
  static constexpr float kSqrt3 = 1.7320508f;

  /// The cell of a local offset (dx, dz) from the grid's smallest x and z, pitch `size`.
  /// Rounds halves to even.
  static CellIndex PixelToMatrix(float dx, float dz, float size);
  /// The offset (dx, dz) of a cell's centre: the inverse of PixelToMatrix.
  static engine::Vec2 CellOffset(int row, int column, float size);

  CellIndex GetIndex(engine::Vec3 pos) const override;

  /// Smallest world x and z among the tiles, set when the grid is built.
  float MinRow() const { return _minRow; }
  float MinColumn() const { return _minColumn; }
  void SetMinima(float minRow, float minColumn) {
    _minRow = minRow;
    _minColumn = minColumn;
  }

 protected:
  void Awake() override;
  void SpecificSetMap(MapBuildReport& report) override;

 private:
  float _minRow = 0.0f;
  float _minColumn = 0.0f;
};

}  // namespace Kelvash::Level
