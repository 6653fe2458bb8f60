/*
 * Maps world positions to hexagonal cells and builds the hex grid from the scene's pieces.
 * SpecificSetMap finds the smallest tile x and z first, because the cell of each piece is measured
 * from them; GetIndex later uses the same stored minima, so a lookup agrees with the build.
 */
#include "game/level/map/HexCubeLevelMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/level/obstacle/BaseLet.h"
#include "game/level/platform/BasePlatform.h"

namespace Kelvash::Level {

namespace {
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

CellIndex HexCubeLevelMap::PixelToMatrix(float dx, float dz, float size) {
  // Pixel to axial for pointed-top hexagons (z as the vertical axis), then axial to
  // offset coordinates in which every other line is shifted by half a cell.
  const int a = RoundHalfEven((2.0f * dz / 3.0f) / size);
  const int b = RoundHalfEven((dx * kSqrt3 / 3.0f - dz / 3.0f) / size);
  // Undoes the shift of the odd lines by integer division. For size 1, row 2 and column 3 the
  // centre lies at x 4.33, z 4.5: a is 3, b is 2.5 - 1.5 = 1, and the row is 1 + 3 / 2 = 2.
  return CellIndex(b + a / 2, a);
}

engine::Vec2 HexCubeLevelMap::CellOffset(int row, int column, float size) {
  const float shift = (column % 2 != 0) ? 0.5f : 0.0f;
  return engine::Vec2(size * kSqrt3 * (static_cast<float>(row) + shift), size * 1.5f * static_cast<float>(column));
}

CellIndex HexCubeLevelMap::GetIndex(engine::Vec3 pos) const {
  if (Size <= 0.0f) return kOutside;
  CellIndex index = PixelToMatrix(pos.x - _minRow, pos.z - _minColumn, Size);
  return InGrid(index) ? index : kOutside;
}

void HexCubeLevelMap::Awake() { LevelMap::Awake(); }

void HexCubeLevelMap::SpecificSetMap(MapBuildReport& report) {
  std::vector<BasePlatform*> platforms;
  std::vector<BaseLet*> lets;
  if (!CollectPieces(platforms, lets)) return;
  float minX = std::numeric_limits<float>::max(), minZ = minX;
  for (const BasePlatform* p : platforms) {
    minX = std::min(minX, p->GetPosition().x);
    minZ = std::min(minZ, p->GetPosition().z);
  }
  _minRow = minX;
  _minColumn = minZ;
  // Drops the old grid; SetCell then grows the new one tile by tile.
  SetSize(0, 0);
  for (BasePlatform* p : platforms) {
    engine::Vec3 pos = p->GetPosition();
    CellIndex cell = PixelToMatrix(pos.x - minX, pos.z - minZ, Size);
    // Happens when a tile on an odd line has the smallest x: with size 1, dx 0 and dz 4.5, b is -2
    // and the row is -2 + 1 = -1.
    if (cell.x < 0) {
      engine::Log::Info("-" + p->Name(), this);
      report.problems.push_back({MapBuildProblem::Kind::TileOutsideGrid, cell.x, cell.y, p->Name(), {}});
      continue;
    }
    SetCell(cell.x, cell.y, p, &report);
  }
  for (BaseLet* let : lets) {
    engine::Vec3 pos = let->GetPosition();
    CellIndex cell = PixelToMatrix(pos.x - minX, pos.z - minZ, Size);
    SetCell(cell.x, cell.y, let, &report);
  }
  report.built = true;
}

}  // namespace Kelvash::Level
