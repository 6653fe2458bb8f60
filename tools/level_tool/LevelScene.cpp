#include "tools/level_tool/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>

#include "game/level/map/HexCubeLevelMap.h"
#include "tools/level_tool/ArenaPieces.h"
#include "tools/level_tool/Features.h"
#include "tools/level_tool/GridBuild.h"
#include "tools/level_tool/Slits.h"

namespace level_tool {

using nlohmann::json;

namespace {

constexpr const char* kArena = "Arena";

struct Cell {
  PieceSpot spot;
  const CellKind* kind = nullptr;
};

[[noreturn]] void Refuse(const LevelLayout& layout, const std::string& what) {
  throw std::runtime_error(layout.file + ": " + what);
}

// Every non-empty character of the grid with its world position, the arena centred
// on the origin.
std::vector<Cell> PlaceCells(const LevelLayout& layout) {
  std::vector<Cell> cells;
  const int lines = static_cast<int>(layout.lines.size());
  for (int i = 0; i < lines; ++i) {
    const std::string& line = layout.lines[static_cast<size_t>(i)];
    for (int x = 0; x < static_cast<int>(line.size()); ++x) {
      const CellKind& kind = layout.legend.at(line[static_cast<size_t>(x)]);
      if (kind.tile.empty()) continue;
      Cell cell;
      cell.kind = &kind;
      cell.spot.x = x;
      cell.spot.y = lines - 1 - i;  // counted from the camera side
      cell.spot.parent = kArena;
      if (layout.grid == "hex") {
        engine::Vec2 o = Kelvash::Level::HexCubeLevelMap::CellOffset(x, cell.spot.y, layout.size);
        cell.spot.wx = o.x;
        cell.spot.wz = o.y;
      } else {
        cell.spot.wx = layout.size * static_cast<float>(x);
        cell.spot.wz = layout.size * static_cast<float>(cell.spot.y);
      }
      cells.push_back(cell);
    }
  }
  if (cells.empty()) Refuse(layout, "cells: the layout has no tile");
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
  for (const Cell& c : cells) {
    minX = std::min(minX, c.spot.wx);
    maxX = std::max(maxX, c.spot.wx);
    minZ = std::min(minZ, c.spot.wz);
    maxZ = std::max(maxZ, c.spot.wz);
  }
  // Centred, and rounded to millimetres so that files stay short and stable.
  const float cx = 0.5f * (minX + maxX), cz = 0.5f * (minZ + maxZ);
  for (Cell& c : cells) {
    c.spot.wx = std::round((c.spot.wx - cx) * 1000.0f) / 1000.0f;
    c.spot.wz = std::round((c.spot.wz - cz) * 1000.0f) / 1000.0f;
  }
  return cells;
}

float ArenaRadius(const std::vector<Cell>& cells, float size) {
  float r = 0.0f;
  for (const Cell& c : cells) r = std::max(r, std::hypot(c.spot.wx, c.spot.wz));
  return r + size;
}

// How many rings lie between the cell's tile and the grid's edge (0: the outer ring).
int RingOf(const GridResult& grid, const Cell& c) {
  auto it = grid.cellOf.find(PieceName("G", c.spot));
  if (it == grid.cellOf.end()) return -1;
  auto [r, col] = it->second;
  return std::min({r, grid.rows - 1 - r, col, grid.columns - 1 - col});
}

// How many rings fall before the map stops shrinking: a ring starts while the next
// one would still leave more than the minimum of rows and of columns.
int RingsThatFall(int rows, int columns, int minRows, int minColumns) {
  int started = 1;  // the outer ring always goes
  while (columns - 2 * started > minColumns && rows - 2 * started > minRows) ++started;
  return started;
}

// Whether the bots will count the cell as dangerous at some time of the match. With k
// rings started, the rings up to k + 1 from the low edges and up to k from the high
// edges count as dangerous, until twice k reaches both minimums (the last k with
// danger is the largest one below half the larger minimum, at most the rings that fall).
bool EverDangerous(const GridResult& grid, const Cell& c, int minRows, int minColumns, int rings) {
  auto it = grid.cellOf.find(PieceName("G", c.spot));
  if (it == grid.cellOf.end()) return true;
  const auto [r, col] = it->second;
  const int last = std::min(rings, (std::max(minRows, minColumns) + 1) / 2 - 1);
  return r <= last + 1 || col <= last + 1 || r >= grid.rows - 1 - last || col >= grid.columns - 1 - last;
}

// Every neighbouring cell (4 on a square grid, 6 on a hex grid) holds a ground tile:
// no water, no hole, no edge within one step.
bool HasGroundAllRound(const LevelLayout& layout, const std::vector<Cell>& cells, const Cell& c) {
  const bool hex = layout.grid == "hex";
  const float pitch = hex ? std::sqrt(3.0f) * layout.size : layout.size;
  const int needed = hex ? 6 : 4;
  int ground = 0;
  for (const Cell& o : cells) {
    if (&o == &c || o.kind->tile != "ground") continue;
    if (std::hypot(o.spot.wx - c.spot.wx, o.spot.wz - c.spot.wz) < 1.2f * pitch) ++ground;
  }
  return ground >= needed;
}

// The player's start first (the free cell nearest a point a quarter of the way from
// the centre towards the camera), then each next start as far as possible from those
// already chosen, so the fighters spread over the arena.
std::vector<const Cell*> PickStarts(const LevelLayout& layout, const std::vector<const Cell*>& candidates, float radius) {
  std::vector<const Cell*> chosen;
  if (candidates.empty()) return chosen;
  auto dist2 = [](const Cell* a, float x, float z) {
    float dx = a->spot.wx - x, dz = a->spot.wz - z;
    return dx * dx + dz * dz;
  };
  const Cell* first = candidates[0];
  for (const Cell* c : candidates)
    if (dist2(c, 0.0f, -0.3f * radius) < dist2(first, 0.0f, -0.3f * radius)) first = c;
  chosen.push_back(first);
  // Cells the author marked as starts come next, in reading order.
  for (const Cell* c : candidates)
    if (c->kind->start && c != first && static_cast<int>(chosen.size()) < kStartPositions) chosen.push_back(c);
  while (static_cast<int>(chosen.size()) < kStartPositions && chosen.size() < candidates.size()) {
    const Cell* best = nullptr;
    float bestDistance = -1.0f;
    for (const Cell* c : candidates) {
      if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) continue;
      float nearest = std::numeric_limits<float>::max();
      for (const Cell* s : chosen) nearest = std::min(nearest, dist2(c, s->spot.wx, s->spot.wz));
      if (nearest > bestDistance) {
        bestDistance = nearest;
        best = c;
      }
    }
    chosen.push_back(best);
  }
  (void)layout;
  return chosen;
}

json Vec(float x, float y, float z) {
  auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
  return json::array({r(x), r(y), r(z)});
}

// The match objects (input controls, match driver, camera follow, scene installers)
// from tools/level_tool/match_objects.json, with "$NAME" strings filled in.
struct MatchObjects {
  json installers = json::array({"SandboxInstaller"});
  json cameraRig = json::array();
  json objects = json::array();
};

void Fill(json& node, const std::map<std::string, json>& values) {
  if (node.is_string()) {
    auto it = values.find(node.get<std::string>());
    if (it != values.end()) node = it->second;
  } else if (node.is_structured()) {
    for (auto& child : node) Fill(child, values);
  }
}

MatchObjects LoadMatchObjects(const std::map<std::string, json>& values) {
  MatchObjects m;
  std::ifstream in(KELVASH_LEVEL_MATCH_OBJECTS);
  if (!in) return m;  // levels without a match: the arena alone
  json t = json::parse(in);
  Fill(t, values);
  m.installers = t.at("installers");
  m.cameraRig = t.at("cameraRig");
  m.objects = t.at("objects");
  return m;
}

}  // namespace

json BuildLevelScene(const LevelLayout& layout, const std::string& contentDir) {
  const std::vector<Cell> cells = PlaceCells(layout);
  const float radius = ArenaRadius(cells, layout.size);

  json arena = {{"name", kArena}, {"children", json::array()}};
  json boxes = {{"name", "Boxes"}, {"children", json::array()}};
  for (const Cell& c : cells) {
    if (c.kind->tile == "water") {
      arena["children"].push_back(WaterTile(layout, c.spot));
      continue;
    }
    arena["children"].push_back(GroundTile(layout, c.spot));
    try {
      if (!c.kind->let.empty()) arena["children"].push_back(Obstacle(layout, c.kind->let, c.spot));
    } catch (const std::runtime_error& e) {
      Refuse(layout, "cell " + std::to_string(c.spot.x) + ", " + std::to_string(c.spot.y) + ": " + e.what());
    }
    if (c.kind->box) {
      if (!std::filesystem::exists(std::filesystem::path(contentDir) / "prefabs" / "level" / "Box.json"))
        Refuse(layout, "cell " + std::to_string(c.spot.x) + ", " + std::to_string(c.spot.y) + ": the box prefab level/Box is not in the content");
      PieceSpot spot = c.spot;
      spot.parent = "Boxes";
      boxes["children"].push_back(BoxPiece(spot));
    }
  }

  const bool hex = layout.grid == "hex";
  GridResult grid = BuildGrid(arena, hex ? "HexCubeLevelMap" : "LevelMap", layout.size, contentDir);
  if (!grid.problems.empty()) {
    std::string all;
    for (const auto& p : grid.problems) all += "\n  " + p;
    Refuse(layout, "the grid cannot hold these tiles (grid cells are row = along x, column = along z):" + all);
  }

  FillSlits(arena, grid.unbreakable);

  // The bots see danger on the rings next to the edge until twice the rings fallen
  // reach both minimums; if the shrinking stops before that, that rim stays for good
  // and nobody walks to a fighter standing on it.
  const int rings = RingsThatFall(grid.rows, grid.columns, layout.minRows, layout.minColumns);
  if (2 * rings < layout.minRows || 2 * rings < layout.minColumns)
    Refuse(layout, "rings/minRows: the arena stops shrinking after " + std::to_string(rings) +
                       " rings, but the bots keep avoiding its rim until twice the rings fallen reach minRows and "
                       "minColumns; choose them at most " + std::to_string(2 * rings));

  // A bot whose target is a box on a dangerous cell stands still until it lands a hit on
  // something else, so boxes stand where the bots never see danger.
  for (const Cell& c : cells)
    if (c.kind->box && EverDangerous(grid, c, layout.minRows, layout.minColumns, rings))
      Refuse(layout, "cell " + std::to_string(c.spot.x) + ", " + std::to_string(c.spot.y) +
                         ": a box on a ring the bots will avoid as dangerous while it stands");

  // Start cells: free ground off the outer rings, away from boxes. Where 20 of them
  // are never dangerous to the bots, only those (a bot whose target starts in danger
  // stands still); among those, cells with ground all round (nobody starts next to a drop).
  std::vector<const Cell*> candidates, inland, safe, safeInland;
  for (const Cell& c : cells) {
    if (c.kind->tile != "ground" || !c.kind->let.empty() || c.kind->box) continue;
    if (RingOf(grid, c) < kFirstStartRing) continue;
    const bool allRound = HasGroundAllRound(layout, cells, c);
    const bool neverDangerous = !EverDangerous(grid, c, layout.minRows, layout.minColumns, rings);
    candidates.push_back(&c);
    if (allRound) inland.push_back(&c);
    if (neverDangerous) safe.push_back(&c);
    if (allRound && neverDangerous) safeInland.push_back(&c);
  }
  const std::vector<const Cell*>* pool = &candidates;
  for (const auto* tier : {&safeInland, &safe, &inland})
    if (static_cast<int>(tier->size()) >= kStartPositions) {
      pool = tier;
      break;
    }
  std::vector<const Cell*> starts = PickStarts(layout, *pool, radius);
  if (static_cast<int>(starts.size()) < kStartPositions)
    Refuse(layout, "only " + std::to_string(starts.size()) + " free ground cells off the two outer rings; a level needs " +
                       std::to_string(kStartPositions) + " start positions");
  json startRoot = {{"name", "StartPositions"}, {"children", json::array()}};
  for (size_t i = 0; i < starts.size(); ++i) {
    const Cell* s = starts[i];
    // Everyone faces the centre.
    float yaw = std::atan2(-s->spot.wx, -s->spot.wz) * 57.29578f;
    char name[16];
    std::snprintf(name, sizeof name, "Start%02zu", i);
    startRoot["children"].push_back({{"name", name}, {"position", Vec(s->spot.wx, 0.05f, s->spot.wz)}, {"rotation", Vec(0, yaw, 0)}});
  }

  json map = grid.map;
  map["LocalNavMeshBuilder"] = "Navigation";
  map["TimeDestiryPlatform"] = layout.ringWarning;
  map["MinRows"] = layout.minRows;
  map["MinColumns"] = layout.minColumns;
  map["TimeСonstriction"] = layout.ringInterval;

  json startPaths = json::array();
  for (const auto& start : startRoot["children"]) startPaths.push_back("StartPositions/" + start["name"].get<std::string>());
  const float followPitch = std::atan2(layout.followHeight, layout.followDistance) * 57.29578f;
  MatchObjects match = LoadMatchObjects({{"$START_POSITIONS", startPaths},
                                         {"$CAMERA_ROTATION", Vec(followPitch, 0, 0)},
                                         {"$CAMERA_OFFSET", Vec(0, layout.followHeight, -layout.followDistance)}});

  const float navSize = std::max(40.0f, std::ceil((2.0f * radius + 8.0f) / 10.0f) * 10.0f);
  const float pitch = std::atan2(layout.cameraHeight, layout.cameraDistance) * 57.29578f;
  json objects = json::array();
  objects.push_back({{"name", "Context"}, {"components", json::array({{{"type", "SceneContext"}, {"installers", match.installers}}})}});
  objects.push_back({{"name", "Sun"}, {"rotation", {52, -35, 0}},
                     {"components", json::array({{{"type", "DirectionalLight"}, {"color", layout.Colour("sun", "#fff4e0")},
                                                  {"intensity", 1.05}, {"skyAmbient", layout.Colour("skyAmbient", "#a9c8f0")},
                                                  {"groundAmbient", layout.Colour("groundAmbient", "#b39c80")}}})}});
  objects.push_back({{"name", "CameraRig"},
                     {"components", match.cameraRig},
                     {"children", json::array({{{"name", "Main Camera"},
                                                {"position", Vec(0, layout.cameraHeight, -layout.cameraDistance)},
                                                {"rotation", Vec(pitch, 0, 0)},
                                                {"components", json::array({{{"type", "Camera"}, {"fieldOfView", layout.fieldOfView},
                                                                             {"horizonColor", layout.Colour("horizon", "#c9ecff")},
                                                                             {"zenithColor", layout.Colour("zenith", "#4aa3f0")},
                                                                             {"nadirColor", layout.Colour("nadir", "#2f5fb0")}}})}}})}});
  objects.push_back({{"name", "Navigation"},
                     {"components", json::array({{{"type", "LocalNavMeshBuilder"}, {"Size", Vec(navSize, 20, navSize)}}})}});
  objects.push_back(arena);
  objects.push_back({{"name", "Map"}, {"components", json::array({map})}});
  if (!boxes["children"].empty()) objects.push_back(boxes);
  if (!layout.features.empty()) {
    json features = {{"name", "Features"}, {"children", json::array()}};
    for (size_t i = 0; i < layout.features.size(); ++i) {
      try {
        features["children"].push_back(FeatureObject(layout.features[i], static_cast<int>(i), "Features"));
      } catch (const std::runtime_error& e) {
        Refuse(layout, e.what());
      }
    }
    objects.push_back(features);
  }
  if (!layout.extras.empty()) objects.push_back({{"name", "Extras"}, {"children", layout.extras}});
  objects.push_back(startRoot);
  // One trigger under the whole arena and far beyond it: every edge, every hole and
  // every flight off the arena ends in it.
  const float killSize = 2.0f * radius + 60.0f;
  objects.push_back({{"name", "KillZone"}, {"layer", "KillZone"}, {"position", {0, -6, 0}},
                     {"components", json::array({{{"type", "BoxCollider"}, {"size", Vec(killSize, 4, killSize)}, {"isTrigger", true}},
                                                 {{"type", "DropCharacterTrigger"}}})}});
  for (const auto& object : match.objects) objects.push_back(object);
  return {{"name", layout.name}, {"objects", objects}};
}

}  // namespace level_tool
