/*
 * Builds the tile grid from the scene, answers position queries against it and shrinks the arena
 * ring by ring. The build files tiles before obstacles, because an obstacle needs an existing cell
 * record. A world position becomes an index through the virtual GetIndex, and Item checks the
 * bounds, so a position outside finds no cell. StartRing and the routine it launches share _count
 * and _isMapChenge with the code that gathers navigation sources, so both must be up to date
 * before RequestRebuild is called.
 */
#include "game/level/map/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "framework/time_management/TimeManager.h"
#include "game/level/obstacle/BaseLet.h"
#include "game/level/platform/BasePlatform.h"

namespace Kelvash::Level {

using engine::NavMeshBuildSource;
using engine::Vec3;

namespace {

// Nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Adds the tile first, then its obstacle. The obstacle is passed as not navigable even when the
// tile under it is walkable.
void AppendSources(const MapObject* obj, bool isNavigate, bool isLet, std::vector<NavMeshBuildSource>& out) {
  if (!obj || !obj->Platform) return;
  // Water tiles are not navigation contributors: nothing of theirs is walkable, nor
  // is an obstacle standing on them.
  const auto* tile = dynamic_cast<const INavMeshObj*>(obj->Platform);
  if (!tile || !tile->ExistsNavMeshBuild()) return;
  out.push_back(tile->GetNavMeshBuildSource(isNavigate));
  if (isLet && obj->AddObject) out.push_back(obj->AddObject->GetNavMeshBuildSource(false));
}

}  // namespace

// --- Grid access ------------------------------------------------------------------

int LevelMap::CountX() const { return Columns.empty() ? 0 : static_cast<int>(Columns[0].Rows.size()); }

int LevelMap::RowsOf(int column) const {
  return column >= 0 && column < CountY() ? static_cast<int>(Columns[static_cast<size_t>(column)].Rows.size()) : 0;
}

// Checks the row against this column's own length, so the ring loops may pass -1 or one past the
// end and get null. The pointer leads into Columns and must not be kept across SetCell or SetSize.
MapObject* LevelMap::Item(int i, int j) {
  if (j < 0 || j >= CountY() || i < 0 || i >= RowsOf(j)) return nullptr;
  auto& entry = Columns[static_cast<size_t>(j)].Rows[static_cast<size_t>(i)];
  return entry ? &*entry : nullptr;
}

const MapObject* LevelMap::Item(int i, int j) const { return const_cast<LevelMap*>(this)->Item(i, j); }

// Compares the row with column 0, but another column may be shorter: on an empty grid, SetCell(4,
// 0) then SetCell(0, 1) for tiles leaves five rows in column 0 and one in column 1. Index (3, 1)
// then passes here while Item returns null.
bool LevelMap::InGrid(CellIndex index) const {
  return index.x >= 0 && index.x < CountX() && index.y >= 0 && index.y < CountY();
}

CellIndex LevelMap::GetIndex(Vec3 pos) const {
  if (Size <= 0.0f) return kOutside;
  // With Size 2 and origin x -8, x = -4.9 gives 1.55 and row 2, whose centre is at -4. On a border
  // the even index wins: x = -7 gives 0.5 and row 0, x = -5 gives 1.5 and row 2.
  CellIndex index(RoundHalfEven((pos.x - _origin.x) / Size), RoundHalfEven((pos.z - _origin.y) / Size));
  return InGrid(index) ? index : kOutside;
}

void LevelMap::Awake() {
  BaseLevelMap::Awake();
  if (_hasOrigin || Size <= 0.0f) return;
  for (int c = 0; c < CountY(); ++c)
    for (int r = 0; r < RowsOf(c); ++r)
      if (const MapObject* cell = Item(r, c); cell && cell->Platform) {
        Vec3 pos = cell->Platform->GetPosition();
        // Walks back from the first tile found: row 3 at x = -2 with Size 2 puts row 0 at -2 - 3 *
        // 2 = -8.
        SetOrigin(engine::Vec2(pos.x - static_cast<float>(r) * Size, pos.z - static_cast<float>(c) * Size));
        return;
      }
}

// --- Queries ----------------------------------------------------------------------

Vec3 LevelMap::GetPositon(Vec3 pos) {
  CellIndex index = GetIndex(pos);
  const MapObject* cell = Item(index.x, index.y);
  // The zero vector means no tile but can also be a real position; IsCellExist tells the two
  // apart.
  return cell && cell->Platform ? cell->Platform->GetPosition() : Vec3(0.0f);
}

bool LevelMap::IsCellExist(Vec3 pos) {
  CellIndex index = GetIndex(pos);
  const MapObject* cell = Item(index.x, index.y);
  return cell && cell->Platform;
}

bool LevelMap::IsEmptyPos(Vec3 pos) {
  CellIndex index = GetIndex(pos);
  const MapObject* cell = Item(index.x, index.y);
  // A recorded obstacle counts here whether active or not, unlike in IsPlatformActiveAndEmpty.
  return cell && cell->Platform && !cell->AddObject;
}

bool LevelMap::IsPointDangerous(Vec3 pos) {
  const int k = _count;
  if (2 * k >= MinRows && 2 * k >= MinColumns) return false;
  // With both limits 6, a 10 by 10 grid and k = 1, rows 0 to 2 and 8 to 9 are dangerous and rows 3
  // to 7 are not, and likewise for columns.
  CellIndex index = GetIndex(pos);
  const int r = index.x, c = index.y;
  // Low side: the next two rings; high side: the next one. Outside reads (-1, -1).
  return r <= k + 1 || c <= k + 1 || r >= CountX() - 1 - k || c >= CountY() - 1 - k;
}

bool LevelMap::IsPlatformActiveAndEmpty(Vec3 pos) {
  CellIndex index = GetIndex(pos);
  const MapObject* cell = Item(index.x, index.y);
  if (!cell || !cell->Platform) return false;
  const auto* ground = dynamic_cast<const INavMeshObj*>(cell->Platform);
  if (!ground || !ground->IsActive()) return false;
  // Items lying on a free tile stay; only a standing obstacle makes the cell busy.
  return !(cell->AddObject && cell->AddObject->IsActive());
}

void LevelMap::TurnOffLet(BaseLet& let) {
  CellIndex index = GetIndex(let.GetPosition());
  MapObject* cell = Item(index.x, index.y);
  // The cell is found from the obstacle's current position. If it holds another obstacle, or this
  // one was already removed, nothing changes and no rebuild is requested.
  if (!cell || cell->AddObject != &let) return;
  cell->AddObject = nullptr;
  RequestRebuild();
}

// --- Navigation sources -------------------------------------------------------------

std::vector<NavMeshBuildSource> LevelMap::GetNavMeshBuildSource(const MapObject* obj, bool isNavigate, bool isLet) {
  std::vector<NavMeshBuildSource> out;
  AppendSources(obj, isNavigate, isLet, out);
  return out;
}

void LevelMap::AppendCellSources(int row, int column, bool isNavigate, std::vector<NavMeshBuildSource>& out) {
  AppendSources(Item(row, column), isNavigate, true, out);
}

std::vector<NavMeshBuildSource> LevelMap::GetNavMeshBuildSources() {
  std::vector<NavMeshBuildSource> out;
  AppendNavMeshBuildSources(out);
  return out;
}

void LevelMap::AppendNavMeshBuildSources(std::vector<NavMeshBuildSource>& out) {
  const int k = _count;
  const int columns = CountY();
  out.reserve(out.size() + static_cast<size_t>(std::max(0, columns * CountX() * 2)));
  // _count already includes the ring that is flashing, so this block holds only rings not yet
  // started: 1 to 8 for k = 1 in a 10 by 10 grid. Ring 0 is added below while _isMapChenge is set;
  // once that is cleared it is in neither list and drops out of the mesh.
  for (int c = k; c < columns - k; ++c)
    for (int r = k; r < RowsOf(c) - k; ++r) AppendCellSources(r, c, true, out);
  if (k > 0 && _isMapChenge) AppendNotNavigateSources(out);
}

std::vector<NavMeshBuildSource> LevelMap::GetNavMeshBuildSourcesNotNavigate() {
  std::vector<NavMeshBuildSource> out;
  AppendNotNavigateSources(out);
  return out;
}

void LevelMap::AppendNotNavigateSources(std::vector<NavMeshBuildSource>& out) {
  const int k = _count;
  const int rows = CountX(), columns = CountY();
  // Covers ring k - 1, the last one started. For k = 2 in a 10 by 10 grid both loops run from 1 to
  // 8 and touch rows and columns 1 and 8. Before the first ring k is 0, and indices -1 and 10 find
  // no cell, so nothing is added.
  for (int c = k - 1; c < columns - k + 1; ++c) {
    AppendCellSources(k - 1, c, false, out);
    AppendCellSources(RowsOf(c) - k, c, false, out);
  }
  for (int r = k - 1; r < rows - k + 1; ++r) {
    AppendCellSources(r, k - 1, false, out);
    AppendCellSources(r, columns - k, false, out);
  }
}

void LevelMap::RequestRebuild() {
  // Without a builder the map still shrinks; it just asks for no mesh.
  if (!LocalNavMeshBuilder) return;
  _rebuildSources.clear();
  AppendNavMeshBuildSources(_rebuildSources);
  LocalNavMeshBuilder->UpdateNavMeshAsync(_rebuildSources);
}

// --- Shrinking ----------------------------------------------------------------------

void LevelMap::OnUpdate() {
  _time += engine::Time::DeltaTime();
  const int k = _count;
  // _count is also the number of the next ring. With an interval of 20 seconds ring 0 starts on
  // the first update, ring 1 at 20 seconds and ring 2 at 40. One call starts at most one ring.
  if (_time < TimeСonstriction * static_cast<float>(k)) return;
  StartRing(k);
}

void LevelMap::StartRing(int k) {
  const int rows = CountX(), columns = CountY();
  auto destroyTile = [this](int r, int c, float time) {
    if (MapObject* cell = Item(r, c); cell && cell->Platform) cell->Platform->SetAnimDestroy(time);
  };
  auto destroyLet = [this](int r, int c, float time) {
    if (MapObject* cell = Item(r, c); cell && cell->AddObject) cell->AddObject->SetAnimDestroy(time);
  };
  for (int c = k; c < columns - k; ++c) {
    const int far = RowsOf(c) - 1 - k;
    destroyTile(k, c, TimeDestiryPlatform);
    destroyTile(far, c, kFarRowWarningTime);
    destroyLet(k, c, TimeDestiryPlatform);
    destroyLet(far, c, kFarRowWarningTime);
  }
  for (int r = k; r < rows - k; ++r) {
    destroyTile(r, k, TimeDestiryPlatform);
    destroyTile(r, columns - 1 - k, TimeDestiryPlatform);
    destroyLet(r, k, TimeDestiryPlatform);
    destroyLet(r, columns - 1 - k, TimeDestiryPlatform);
  }
  // Raised before the rebuild below, so that ring k leaves the walkable block and is listed as
  // about to fall.
  _count = k + 1;
  // Tests what is left after this ring: 10 rows with MinRows 6 leave 8 after ring 0 and 6 after
  // ring 1, so ring 1 is the last. Its routine is still started below, for the closing rebuild.
  if (columns - 2 * (k + 1) <= MinColumns || rows - 2 * (k + 1) <= MinRows)
    Torvane::TimeManagement::TimeManager::RemoveUpdatable(this);
  _isMapChenge = true;
  RequestRebuild();
  StartRoutine(WaitDestroyPlatfor());
}

engine::Routine LevelMap::WaitDestroyPlatfor() {
  _isMapChenge = true;
  co_await engine::Wait::Seconds(TimeDestiryPlatform);
  co_await engine::Wait::NextFrame();
  // Cleared before the rebuild, so that the fallen ring is left out. The rebuild is asynchronous,
  // so OnMapUpdate listeners must not count on the new mesh being in place.
  _isMapChenge = false;
  RequestRebuild();
  if (!OnMapUpdate.Empty()) OnMapUpdate.Invoke();
}

// --- Building the grid ----------------------------------------------------------------

MapBuildReport LevelMap::SetMap() {
  MapBuildReport report;
  SpecificSetMap(report);
  return report;
}

bool LevelMap::CollectPieces(std::vector<BasePlatform*>& platforms, std::vector<BaseLet*>& lets) const {
  const engine::Scene* scene = GetGameObject().GetScene();
  if (scene) {
    engine::FindActiveComponentsInScene<BasePlatform>(*scene, platforms);
    engine::FindActiveComponentsInScene<BaseLet>(*scene, lets);
  }
  // A map without a scene ends here too. The callers then return before SetSize, which keeps the
  // old grid and leaves report.built unset.
  if (platforms.empty()) {
    engine::Log::Error("Map is empty!!!", this);
    return false;
  }
  return true;
}

void LevelMap::SpecificSetMap(MapBuildReport& report) {
  std::vector<BasePlatform*> platforms;
  std::vector<BaseLet*> lets;
  if (!CollectPieces(platforms, lets)) return;
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
  for (const BasePlatform* p : platforms) {
    Vec3 pos = p->GetPosition();
    minX = std::min(minX, pos.x);
    maxX = std::max(maxX, pos.x);
    minZ = std::min(minZ, pos.z);
    maxZ = std::max(maxZ, pos.z);
  }
  // The extent plus one cell: tiles from -8 to 8 with Size 2 give 18 / 2 = 9 rows.
  const int rows = static_cast<int>((maxX - minX + Size) / Size);
  const int columns = static_cast<int>((maxZ - minZ + Size) / Size);
  SetSize(rows, columns);
  // Fixed here so that finding a cell never depends on which cells hold tiles.
  SetOrigin(engine::Vec2(minX, minZ));
  auto cellOf = [&](Vec3 pos) {
    // The half-cell shift puts a tile's centre mid-cell before truncation. With minX -8 and Size
    // 2, a tile at -6.1 gives 2.9 / 2 = 1.45 and row 1; unshifted it would give 0.95 and row 0.
    return CellIndex(static_cast<int>((pos.x - (minX - Size / 2)) / Size), static_cast<int>((pos.z - (minZ - Size / 2)) / Size));
  };
  for (BasePlatform* p : platforms) {
    CellIndex cell = cellOf(p->GetPosition());
    SetCell(cell.x, cell.y, p, &report);
  }
  for (BaseLet* let : lets) {
    CellIndex cell = cellOf(let->GetPosition());
    SetCell(cell.x, cell.y, let, &report);
  }
  report.built = true;
}

void LevelMap::SetSize(int rows, int columns) {
  Columns.assign(static_cast<size_t>(std::max(0, columns)), RowMap{});
  for (RowMap& column : Columns) column.Rows.assign(static_cast<size_t>(std::max(0, rows)), std::nullopt);
}

void LevelMap::SetCell(int row, int column, BasePlatform* platform) { SetCell(row, column, platform, nullptr); }
void LevelMap::SetCell(int row, int column, BaseLet* let) { SetCell(row, column, let, nullptr); }

void LevelMap::SetCell(int row, int column, BasePlatform* platform, MapBuildReport* report) {
  if (row < 0 || column < 0) {
    engine::Log::Warning("LevelMap: a tile cannot go to a negative cell", this);
    if (report && platform)
      report->problems.push_back({MapBuildProblem::Kind::TileOutsideGrid, row, column, platform->Name(), {}});
    return;
  }
  while (column >= CountY()) Columns.emplace_back();
  // Cells added by growing get an empty record, not nullopt, so an obstacle can be stored in them
  // even without a tile.
  for (RowMap& c : Columns)
    while (row >= static_cast<int>(c.Rows.size())) c.Rows.emplace_back(MapObject{});
  auto& entry = Columns[static_cast<size_t>(column)].Rows[static_cast<size_t>(row)];
  if (!entry) entry = MapObject{};
  // The later tile wins; the problem names the earlier one first.
  if (entry->Platform) {
    engine::Log::Info(entry->Platform->Name(), this);
    if (report)
      report->problems.push_back({MapBuildProblem::Kind::TilesShareCell, row, column, entry->Platform->Name(),
                                  platform ? platform->Name() : std::string()});
  }
  entry->Platform = platform;
}

// Without a record the obstacle is reported and dropped. With a record but no tile it is reported
// yet stored, though AppendSources skips such a cell. A null obstacle clears the cell.
void LevelMap::SetCell(int row, int column, BaseLet* let, MapBuildReport* report) {
  MapObject* cell = Item(row, column);
  if (!cell) {
    if (report && let) report->problems.push_back({MapBuildProblem::Kind::ObstacleWithoutTile, row, column, let->Name(), {}});
    return;
  }
  if (report && let && !cell->Platform)
    report->problems.push_back({MapBuildProblem::Kind::ObstacleWithoutTile, row, column, let->Name(), {}});
  if (report && cell->AddObject && let)
    report->problems.push_back({MapBuildProblem::Kind::ObstaclesShareCell, row, column, cell->AddObject->Name(), let->Name()});
  cell->AddObject = let;
}

}  // namespace Kelvash::Level
