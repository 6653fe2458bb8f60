/*
 * Loads and saves the scene form of both map types. Each registered reader goes through
 * ReadLevelMap for the shared settings and the grid, then takes the position data of its own
 * geometry. WriteLevelMap emits the same key names, so a key renamed on one side must be renamed
 * on the other.
 */
#include "game/level/map/LevelMapComponents.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldReader.h"
#include "game/level/base/LevelBaseComponents.h"
#include "game/level/map/HexCubeLevelMap.h"
#include "game/level/obstacle/BaseLet.h"
#include "game/level/platform/BasePlatform.h"

namespace Kelvash::Level {

using engine::FieldReader;
using nlohmann::json;

namespace {

// The scene key of the ring interval, with its Cyrillic Es.
constexpr const char* kTimeConstrictionKey = "TimeСonstriction";

void ReadGrid(LevelMap& map, const FieldReader& f) {
  auto it = f.Node().find("Columns");
  if (it == f.Node().end()) return;
  const json& columns = *it;
  if (!columns.is_array()) f.Fail("Columns", "expected an array of columns");
  // Sized first: the references are filled in after the whole file is read, into
  // cells that must not move in the meantime.
  map.Columns.assign(columns.size(), LevelMap::RowMap{});
  for (size_t c = 0; c < columns.size(); ++c) {
    std::string columnPath = f.JsonPath() + "/Columns/" + std::to_string(c);
    const json& column = columns[c];
    // The order of the tests matters: find runs only on an object, and the iterator is
    // dereferenced only once it is known to point at a member.
    auto rows = column.is_object() ? column.find("Rows") : column.end();
    if (!column.is_object() || rows == column.end() || !rows->is_array())
      throw engine::ContentError(f.Context().File(), columnPath, "expected { \"Rows\": [...] }");
    map.Columns[c].Rows.assign(rows->size(), std::nullopt);
    for (size_t r = 0; r < rows->size(); ++r) {
      const json& cell = (*rows)[r];
      // A null stays nullopt, unlike a cell object naming neither tile nor obstacle, which becomes
      // an empty record that SetCell can put an obstacle into.
      if (cell.is_null()) continue;
      std::string cellPath = columnPath + "/Rows/" + std::to_string(r);
      if (!cell.is_object()) throw engine::ContentError(f.Context().File(), cellPath, "expected a cell or null");
      auto& entry = map.Columns[c].Rows[r];
      // The record must exist before the reads, since ReadRef is handed its members.
      entry = MapObject{};
      FieldReader cellReader(cell, cellPath, f.Context());
      cellReader.ReadRef("Platform", entry->Platform);
      cellReader.ReadRef("AddObject", entry->AddObject);
    }
  }
}

void ReadLevelMap(LevelMap& map, const FieldReader& f) {
  ReadBaseLevelMapFields(map, f);
  f.Read("MinRows", map.MinRows);
  f.Read("MinColumns", map.MinColumns);
  f.Read("Size", map.Size);
  // The cell lookups divide by Size and answer (-1, -1) for every position when it is not
  // positive.
  if (map.Size <= 0.0f) f.Fail("Size", "must be positive");
  f.Read(kTimeConstrictionKey, map.TimeСonstriction);
  // With a zero interval OnUpdate would start a new ring on every update until the limit is
  // reached.
  if (map.TimeСonstriction <= 0.0f) f.Fail(kTimeConstrictionKey, "must be positive");
  ReadGrid(map, f);
}

json PathOf(const engine::Component* c) { return c ? json(c->GetGameObject().Path()) : json(nullptr); }

}  // namespace

void RegisterLevelMapComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelMap>("LevelMap", [](LevelMap& m, const FieldReader& f) {
    ReadLevelMap(m, f);
    engine::Vec2 origin;
    // Without a stored origin _hasOrigin stays false, and Awake derives the origin from a tile.
    if (f.Read("Origin", origin)) m.SetOrigin(origin);
  });
  registry.Register<HexCubeLevelMap>("HexCubeLevelMap", [](HexCubeLevelMap& m, const FieldReader& f) {
    ReadLevelMap(m, f);
    float minRow = m.MinRow(), minColumn = m.MinColumn();
    f.Read("_minRow", minRow);
    f.Read("_minColumn", minColumn);
    m.SetMinima(minRow, minColumn);
  });
}

json WriteLevelMap(const LevelMap& map) {
  json out;
  // A hex map is also a LevelMap, so the derived type is what has to be tested for.
  const auto* hex = dynamic_cast<const HexCubeLevelMap*>(&map);
  out["type"] = hex ? "HexCubeLevelMap" : "LevelMap";
  if (map.LocalNavMeshBuilder) out["LocalNavMeshBuilder"] = map.LocalNavMeshBuilder->GetGameObject().Path();
  out["TimeDestiryPlatform"] = map.TimeDestiryPlatform;
  out["MinRows"] = map.MinRows;
  out["MinColumns"] = map.MinColumns;
  out["Size"] = map.Size;
  out[kTimeConstrictionKey] = map.TimeСonstriction;
  if (hex) {
    out["_minRow"] = hex->MinRow();
    out["_minColumn"] = hex->MinColumn();
  } else {
    out["Origin"] = {map.Origin().x, map.Origin().y};
  }
  json columns = json::array();
  for (const auto& column : map.Columns) {
    json rows = json::array();
    for (const auto& entry : column.Rows) {
      if (!entry) {
        rows.push_back(nullptr);
        continue;
      }
      rows.push_back({{"Platform", PathOf(entry->Platform)}, {"AddObject", PathOf(entry->AddObject)}});
    }
    // The doubled braces make an object with one key; a single pair would become a two-element
    // array, which ReadGrid rejects.
    columns.push_back({{"Rows", std::move(rows)}});
  }
  out["Columns"] = std::move(columns);
  return out;
}

}  // namespace Kelvash::Level
