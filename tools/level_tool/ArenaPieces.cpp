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

json SolidBox(float width, float height, float depth) {
  return {{"type", "BoxCollider"}, {"size", {width, height, depth}}, {"center", {0.0f, height * 0.5f, 0.0f}}};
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
  const float s = layout.size;
  const float w = s * 0.7f;
  if (kind == "rock" || kind == "pillar") {
    const float h = kind == "rock" ? 1.1f : 2.2f;
    const char* mesh = kind == "rock" ? "Sphere" : "Cylinder";
    json look = kind == "rock" ? Look("Look", mesh, layout.Colour("rock", "#8f9094"), {0, h * 0.45f, 0}, {w, h, w})
                               : Look("Look", mesh, layout.Colour("pillar", "#c9c2b4"), {0, h * 0.5f, 0}, {w * 0.8f, h * 0.5f, w * 0.8f});
    return {{"name", PieceName(kind == "rock" ? "R" : "P", spot)},
            {"layer", "Obstacle"},
            {"position", {spot.wx, 0.0f, spot.wz}},
            {"components", json::array({SolidBox(w, h, w), {{"type", "NotBrockenLet"}}})},
            {"children", json::array({look})}};
  }
  if (kind == "crate" || kind == "barrel") {
    const std::string name = PieceName(kind == "crate" ? "C" : "K", spot);
    const float h = kind == "crate" ? 1.0f : 1.2f;
    json look = kind == "crate" ? Look("Look", "Box", layout.Colour("crate", "#b9803f"), {0, h * 0.5f, 0}, {w, h, w})
                                : Look("Look", "Cylinder", layout.Colour("barrel", "#8a5a32"), {0, h * 0.5f, 0}, {w * 0.8f, h * 0.5f, w * 0.8f});
    json burst = {{"name", "Burst"},
                  {"position", {0.0f, h * 0.5f, 0.0f}},
                  {"components", json::array({{{"type", "ParticleSystem"}, {"burstCount", 18}, {"lifetime", 0.8f},
                                               {"speed", 4.0f}, {"size", 0.18f}, {"gravity", 9.0f}, {"spread", 70.0f},
                                               {"playOnAwake", false}, {"shape", "Box"},
                                               {"color", layout.Colour("crate", "#b9803f")}}})}};
    return {{"name", name},
            {"layer", "Obstacle"},
            {"position", {spot.wx, 0.0f, spot.wz}},
            {"components", json::array({SolidBox(w, h, w),
                                        {{"type", "BrokenLet"},
                                         {"ParticleSystem", PathOf(spot, name) + "/Burst"},
                                         {"ActiveElements", {PathOf(spot, name) + "/Look"}}},
                                        {{"type", "LetImpactBreaker"}}})},
            {"children", json::array({look, burst})}};
  }
  if (kind == "stall") {
    // A market stall: a counter under a striped awning on four posts.
    // Neighbouring stalls wear different stripes, as a market's do.
    static const char* const kStripes[][2] = {{"#e4572e", "#f3f0e6"}, {"#2e86ab", "#f3f0e6"}, {"#3bb273", "#f6e27f"},
                                              {"#7768ae", "#f3f0e6"}};
    const auto& stripes = kStripes[static_cast<size_t>(spot.x * 3 + spot.y * 5) % 4];
    const std::string awning = layout.Colour("awning", stripes[0]);
    const std::string awning2 = layout.Colour("awning2", stripes[1]);
    json children = json::array({Look("Counter", "Box", layout.Colour("counter", "#9b6a3c"), {0, 0.45f, 0}, {w * 1.1f, 0.9f, w * 0.8f}),
                                 Look("Goods", "Sphere", layout.Colour("goods", "#f2c14e"), {0, 1.0f, 0}, {w * 0.7f, 0.25f, w * 0.5f}),
                                 Look("AwningA", "Box", awning, {-w * 0.3f, 2.0f, 0}, {w * 0.62f, 0.12f, w * 1.25f}),
                                 Look("AwningB", "Box", awning2, {w * 0.3f, 2.0f, 0}, {w * 0.62f, 0.12f, w * 1.25f})});
    for (int i = 0; i < 4; ++i) {
      float px = (i % 2 ? 1.0f : -1.0f) * w * 0.55f, pz = (i / 2 ? 1.0f : -1.0f) * w * 0.45f;
      children.push_back(Look(("Post" + std::to_string(i)).c_str(), "Box", "#6d4b2a", {px, 1.0f, pz}, {0.08f, 2.0f, 0.08f}));
    }
    return {{"name", PieceName("T", spot)},
            {"layer", "Obstacle"},
            {"position", {spot.wx, 0.0f, spot.wz}},
            {"components", json::array({SolidBox(w * 1.15f, 1.1f, w * 0.9f), {{"type", "NotBrockenLet"}}})},
            {"children", children}};
  }
  throw std::runtime_error("unknown obstacle '" + kind + "' (rock, pillar, crate, barrel, stall)");
}

json BoxPiece(const PieceSpot& spot) {
  return {{"name", PieceName("X", spot)}, {"prefab", "level/Box"}, {"position", {spot.wx, 0.0f, spot.wz}}};
}

}  // namespace level_tool
