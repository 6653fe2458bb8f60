#pragma once
// A square grid of tiles and the obstacles standing on them. Every TimeСonstriction
// seconds the outermost remaining ring of cells flashes for the warning time and
// falls, until no more than MinRows rows or MinColumns columns would be left. While
// a ring flashes its cells are in the navigation mesh as "about to fall" (area 4);
// one frame after the warning time they are dropped from it and OnMapUpdate fires.
//
// The grid is built while the level is authored (SetMap) and stored with the scene;
// at run time it is only read. A cell is addressed as (x = row, y = column); row
// follows world x, column world z; (-1, -1) is outside.
#include <vector>

#include "engine/math/Math.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/map/MapBuildReport.h"
#include "game/level/map/MapObject.h"

namespace Kelvash::Level {

class BasePlatform;

using CellIndex = glm::ivec2;

class LevelMap : public BaseLevelMap {
 public:
  using RowMap = Level::RowMap;
  static constexpr CellIndex kOutside{-1, -1};
  /// The far row of every ring flashes this long, whatever TimeDestiryPlatform says.
  static constexpr float kFarRowWarningTime = 5.0f;

  /// Shrinking stops once the rows (columns) left would not exceed these.
  int MinRows = 2;
  int MinColumns = 2;
  /// Cell pitch, world units.
  float Size = 1.0f;
  /// Seconds between rings. The fifth letter is the Cyrillic Es (U+0421): scenes
  /// store the value under that exact name.
  float TimeСonstriction = 20.0f;
  /// The grid: Columns[j].Rows[i] is the cell at row i, column j.
  std::vector<RowMap> Columns;

  /// World position (x, z) of cell (0, 0)'s centre, fixed when the grid is built.
  engine::Vec2 Origin() const { return _origin; }
  void SetOrigin(engine::Vec2 origin) {
    _origin = origin;
    _hasOrigin = true;
  }

  /// The cell holding `pos`, or (-1, -1).
  virtual CellIndex GetIndex(engine::Vec3 pos) const;
  /// The cell at row i, column j; null outside the grid or for an entry with no record.
  MapObject* Item(int i, int j);
  const MapObject* Item(int i, int j) const;
  /// Rows of the first column.
  int CountX() const;
  /// Columns.
  int CountY() const { return static_cast<int>(Columns.size()); }

  engine::Vec3 GetPositon(engine::Vec3 pos) override;
  bool IsCellExist(engine::Vec3 pos) override;
  bool IsEmptyPos(engine::Vec3 pos) override;
  bool IsPointDangerous(engine::Vec3 pos) override;
  void TurnOffLet(BaseLet& let) override;
  /// The cell's tile is standing ground and no standing obstacle is in the cell (a
  /// cell without an obstacle counts as free).
  bool IsPlatformActiveAndEmpty(engine::Vec3 pos) override;
  void OnUpdate() override;
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSources() override;
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSourcesNotNavigate() override;
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSource(const MapObject* obj, bool isNavigate,
                                                                bool isLet) override;
  engine::Routine WaitDestroyPlatfor() override;

  /// Authoring: rebuilds the grid from the active tiles and obstacles of the map's
  /// scene. Logs "Map is empty!!!" and keeps the old grid when there is no tile.
  MapBuildReport SetMap();

  /// Grows the grid to hold (row, column) and puts the tile there (a tile already
  /// there is replaced; its name is logged).
  void SetCell(int row, int column, BasePlatform* platform);
  /// Puts the obstacle into an existing cell record; does nothing where there is none.
  void SetCell(int row, int column, BaseLet* let);
  /// C columns of R empty entries.
  void SetSize(int rows, int columns);

  /// Rings started so far.
  int RingsStarted() const { return _count; }
  /// Seconds of scaled frame time since the map started updating.
  float Elapsed() const { return _time; }

 protected:
  /// Registers and becomes the instance; a grid stored without its origin takes it
  /// from any of its tiles.
  void Awake() override;
  /// The grid build of this geometry; problems go into `report`.
  virtual void SpecificSetMap(MapBuildReport& report);
  /// Rows of column c.
  int RowsOf(int column) const;
  bool InGrid(CellIndex index) const;
  /// The tiles and obstacles of the scene, or false (with the error logged) when there is no tile.
  bool CollectPieces(std::vector<BasePlatform*>& platforms, std::vector<BaseLet*>& lets) const;
  void SetCell(int row, int column, BasePlatform* platform, MapBuildReport* report);
  void SetCell(int row, int column, BaseLet* let, MapBuildReport* report);

  engine::Vec2 _origin{0.0f};
  bool _hasOrigin = false;

 private:
  void StartRing(int k);
  void AppendCellSources(int row, int column, bool isNavigate, std::vector<engine::NavMeshBuildSource>& out);
  /// The two lists above, appended to `out`.
  void AppendNavMeshBuildSources(std::vector<engine::NavMeshBuildSource>& out);
  void AppendNotNavigateSources(std::vector<engine::NavMeshBuildSource>& out);
  void RequestRebuild();

  float _time = 0.0f;
  // Kept between rebuild requests so that asking for one allocates nothing.
  std::vector<engine::NavMeshBuildSource> _rebuildSources;
};

}  // namespace Kelvash::Level
