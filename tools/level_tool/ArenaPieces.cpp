#include "tools/level_tool/ArenaPieces.h"

#include <stdexcept>

namespace level_tool {

using nlohmann::json;

namespace {

// Square tiles fill their cell (alternating shades tell them apart; a gap would show
// the sky through the floor). Hex tiles are drawn a little smaller so that their
// outlines read; their colliders fill the cell, so nobody trips on a seam.
constexpr float kLookShrink = 0.965f;
constexpr float kTileThickness = 0.5f;

json Renderer(const char* mesh, const std::string& colour) {
  return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", colour}};
}

json Look(const char* name, const char* mesh, const std::string& colour, json position, json scale) {
  return {{"name", name}, {"position", std::move(position)}, {"scale", std::move(scale)},
          {"components", json::array({Renderer(mesh, colour)})}};
}

std::string PathOf(const PieceSpot& spot, const std::string& name) { return spot.parent + "/" + name; }

// Alternate shades so that neighbouring cells stand apart.
std::string GroundColour(const LevelLayout& layout, const PieceSpot& spot) {
  bool odd = ((spot.x + spot.y) % 2) != 0;
  return odd ? layout.Colour("ground2", layout.Colour("ground", "#9ccf5a")) : layout.Colour("ground", "#9ccf5a");
}


}  // namespace

std::string PieceName(const char* prefix, const PieceSpot& spot) {
  return std::string(prefix) + "_" + std::to_string(spot.x) + "_" + std::to_string(spot.y);
}

json GroundTile(const LevelLayout& layout, const PieceSpot& spot) {
  const float s = layout.size;
  const std::string name = PieceName("G", spot);
  const std::string colour = GroundColour(layout, spot);
  if (layout.grid == "hex") {
    // The prism has its corner on +x; a quarter turn points corners along z, as the
    // hex grid's lines expect. Its scale makes the corner radius the cell size.
    return {{"name", name},
            {"layer", "Tile"},
            {"position", {spot.wx, -kTileThickness * 0.5f, spot.wz}},
            {"rotation", {0, 90, 0}},
            {"scale", {2.0f * s, kTileThickness, 2.0f * s}},
            {"components", json::array({{{"type", "HexPrismCollider"}},
                                        {{"type", "GroundPlatform"}, {"Collider", PathOf(spot, name)}}})},
            {"children", json::array({Look("Look", "HexPrism", colour, {0, 0, 0}, {kLookShrink, 1, kLookShrink})})}};
  }
  return {{"name", name},
          {"layer", "Tile"},
          {"position", {spot.wx, -kTileThickness * 0.5f, spot.wz}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {s, kTileThickness, s}}},
                                      {{"type", "GroundPlatform"}}})},
          {"children", json::array({Look("Look", "Box", colour, {0, 0, 0}, {s, kTileThickness, s})})}};
}

json WaterTile(const LevelLayout& layout, const PieceSpot& spot) {
  const float s = layout.size;
  const bool hex = layout.grid == "hex";
  // Water has no collider: whoever steps on it sinks into the kill zone below.
  json look = hex ? Look("Look", "HexPrism", layout.Colour("water", "#3aa0d8"), {0, 0, 0}, {kLookShrink, 1, kLookShrink})
                  : Look("Look", "Box", layout.Colour("water", "#3aa0d8"), {0, 0, 0}, {s, 0.2f, s});
  json tile = {{"name", PieceName("W", spot)},
               {"layer", "Water"},
               {"position", {spot.wx, -0.45f, spot.wz}},
               {"components", json::array({{{"type", "WaterPlatform"}}})},
               {"children", json::array({look})}};
  if (hex) {
    tile["rotation"] = {0, 90, 0};
    tile["scale"] = {2.0f * s, 0.2f, 2.0f * s};
  }
  return tile;
}

json Obstacle(const LevelLayout& layout, const std::string& kind, const PieceSpot& spot) {
  // The obstacle prefabs stand on the ground at their origin; breakable ones break
  // when a fighter slams into them (BreakOnImpact).
  struct Kind {
    const char* name;
    const char* prefix;
    const char* prefab;
    const char* alternate;  // every other cell, so that rows of stalls vary
  };
  static const Kind kKinds[] = {{"rock", "R", "level/Rock", nullptr},
                                {"pillar", "P", "level/Pillar", nullptr},
                                {"wall", "L", "level/Wall", nullptr},
                                {"crate", "C", "level/CrateStack", nullptr},
                                {"barrel", "K", "level/MarketCrates", nullptr},
                                {"stall", "T", "level/MarketStall", "level/MarketStallBlue"}};
  (void)layout;
  for (const Kind& k : kKinds) {
    if (kind != k.name) continue;
    const bool alternate = k.alternate && ((spot.x + spot.y) % 2 != 0);
    return {{"name", PieceName(k.prefix, spot)},
            {"prefab", alternate ? k.alternate : k.prefab},
            {"position", {spot.wx, 0.0f, spot.wz}}};
  }
  throw std::runtime_error("unknown obstacle '" + kind + "' (rock, pillar, wall, crate, barrel, stall)");
}

json BoxPiece(const PieceSpot& spot) {
  return {{"name", PieceName("X", spot)}, {"prefab", "level/Box"}, {"position", {spot.wx, 0.0f, spot.wz}}};
}

}  // namespace level_tool
