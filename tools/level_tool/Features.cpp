/*
 * Turns one entry of a layout's feature list into the JSON of a scene object. FeatureObject wraps
 * the entry in a Reader, which checks value types and fills in defaults, and hands it to the
 * builder for its kind. The builder returns an object whose components do the moving and colliding
 * and whose child objects carry the meshes. Bad input ends in an exception that names the feature
 * and the key.
 */
#include "tools/level_tool/Features.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace level_tool {

using nlohmann::json;

namespace {

// Typed access to one feature. It keeps a reference to the JSON, so it must not outlive the entry
// it reads.
struct Reader {
  const json& node;
  std::string where;

  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw std::runtime_error(where + "/" + key + ": " + what);
  }
  float Number(const char* key, float fallback) const {
    auto it = node.find(key);
    // Only a missing key takes the fallback; a key that is present with another type, null
    // included, is an error.
    if (it == node.end()) return fallback;
    if (!it->is_number()) Fail(key, "expected a number");
    return it->get<float>();
  }
  // Reads two numbers in the order they are written, x before z. There is no fallback, so callers
  // with an optional pair must test for the key first.
  std::vector<float> Pair(const char* key) const {
    auto it = node.find(key);
    if (it == node.end()) Fail(key, "is required");
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      Fail(key, "expected [x, z]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  std::string Text(const char* key, const std::string& fallback) const {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_string()) Fail(key, "expected a string");
    return it->get<std::string>();
  }
};

// Rounds to three decimals, so 2.92613 is written as 2.926.
float R3(float v) { return std::round(v * 1000.0f) / 1000.0f; }

// A child with a mesh and no collider, so changing a look leaves the collision shape as it was.
json Look(const std::string& name, const char* mesh, const std::string& colour, json position, json scale,
          json rotation = json::array({0, 0, 0})) {
  return {{"name", name}, {"position", std::move(position)}, {"rotation", std::move(rotation)}, {"scale", std::move(scale)},
          {"components", json::array({{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", colour}}})}};
}

// The path must be the scene path of the very object built here, because damageCollider uses it to
// refer to the sweeper's own trigger.
json Sweeper(const Reader& f, const std::string& name, const std::string& path) {
  auto from = f.Pair("from"), to = f.Pair("to");
  // Also the default for returnTime: a sweeper given only a time of 2 takes 2 for the way back as
  // well.
  float time = f.Number("time", 2.5f);
  const float length = f.Number("length", 3.0f);
  const float height = 0.55f;
  const std::string colour = f.Text("colour", "#d7263d");
  // A spiked roller lying across its way (local z points along the way). Its trigger
  // is its own collider, which the mover switches on for the way out only.
  float yaw = std::atan2(to[0] - from[0], to[1] - from[1]) * 57.29578f;
  // The factor 57.29578 turns radians into degrees. Going from [0, 0] to [4, 0], atan2(4, 0) gives
  // a yaw of 90, which points local z along the way and leaves the length, on local x, across it.
  // The child meshes are turned a quarter about z so that their own y axis runs along the roller.
  return {{"name", name},
          {"layer", "Hazard"},
          {"position", {from[0], height, from[1]}},
          {"rotation", {0.0f, R3(yaw), 0.0f}},
          {"components",
           json::array({{{"type", "BoxCollider"}, {"size", {length, 1.0f, 1.0f}}, {"isTrigger", true}},
                        {{"type", "MovePoints"},
                         {"StartPoint", {from[0], height, from[1]}},
                         {"EndPoint", {to[0], height, to[1]}},
                         {"Time", time},
                         {"TimeReturn", f.Number("returnTime", time)},
                         {"TimePause", f.Number("pause", 0.5f)},
                         {"TimeExpectations", f.Number("delay", 1.0f)},
                         {"IntervalIdle", true},
                         {"damage", f.Number("damage", 7.0f)},
                         {"damageCollider", path}}})},
          {"children", json::array({Look("Body", "Cylinder", colour, {0, 0, 0}, {0.9f, length * 0.5f, 0.9f}, {0, 0, 90}),
                                    Look("SpikeL", "Cone", "#f4f4f4", {-length * 0.5f - 0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 90}),
                                    Look("SpikeR", "Cone", "#f4f4f4", {length * 0.5f + 0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, -90}),
                                    Look("BandA", "Cylinder", "#f4f4f4", {-length * 0.25f, 0, 0}, {0.95f, 0.08f, 0.95f}, {0, 0, 90}),
                                    Look("BandB", "Cylinder", "#f4f4f4", {length * 0.25f, 0, 0}, {0.95f, 0.08f, 0.95f}, {0, 0, 90})})}};
}

// The centre lies half a thickness below zero, so the collider's top is level with the ground at y
// = 0. Both end points repeat that height, which keeps the platform level on its way.
json Shuttle(const Reader& f, const std::string& name) {
  auto from = f.Pair("from"), to = f.Pair("to");
  // Pair fails on a missing key, hence the test before it. A size that is present but malformed is
  // still refused.
  auto size = f.node.contains("size") ? f.Pair("size") : std::vector<float>{3.0f, 3.0f};
  float time = f.Number("time", 4.0f);
  const float thickness = 0.5f;
  return {{"name", name},
          {"layer", "Tile"},
          {"position", {from[0], -thickness * 0.5f, from[1]}},
          {"components",
           json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                        {{"type", "BoxCollider"}, {"size", {size[0], thickness, size[1]}}},
                        {{"type", "MovePlatform"}},
                        {{"type", "MovePoints"},
                         {"StartPoint", {from[0], -thickness * 0.5f, from[1]}},
                         {"EndPoint", {to[0], -thickness * 0.5f, to[1]}},
                         {"Time", time},
                         {"TimeReturn", f.Number("returnTime", time)},
                         {"TimePause", f.Number("pause", 1.5f)},
                         {"TimeExpectations", f.Number("delay", 0.0f)},
                         {"IntervalIdle", false},
                         {"damage", 0.0f}}})},
          {"children", json::array({Look("Look", "Box", f.Text("colour", "#e0a93b"), {0, 0, 0}, {size[0], thickness, size[1]})})}};
}

json Spinner(const Reader& f, const std::string& name) {
  auto at = f.Pair("at");
  float length = f.Number("length", 8.0f);
  const std::string colour = f.Text("colour", "#6c3fb5");
  // The root turns and the bar hangs under it, centred on the axis. The bar's collider is 0.5 high
  // around y = 0.45, so it sweeps the heights from 0.2 to 0.7.
  return {{"name", name},
          {"layer", "Wall"},
          {"position", {at[0], 0.0f, at[1]}},
          {"components", json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                      {{"type", "RotationObject"}, {"VectorRotation", {0, 1, 0}}, {"Speed", f.Number("speed", 60.0f)},
                                       {"TimeExpectations", f.Number("delay", 2.0f)}}})},
          {"children", json::array({{{"name", "Bar"},
                                     {"position", {0.0f, 0.45f, 0.0f}},
                                     {"components", json::array({{{"type", "BoxCollider"}, {"size", {length, 0.5f, 0.5f}}}})},
                                     {"children", json::array({Look("Look", "Box", colour, {0, 0, 0}, {length, 0.5f, 0.5f})})}},
                                    Look("Hub", "Cylinder", "#30323d", {0, 0.4f, 0}, {0.9f, 0.45f, 0.9f})})}};
}

json Turntable(const Reader& f, const std::string& name) {
  auto at = f.Pair("at");
  float size = f.Number("size", 6.0f);
  const std::string colour = f.Text("colour", "#5fa8d3");
  // The slab is 0.5 thick around y = -0.25, so its top is at ground level. The mark is a thin
  // stripe on that top, which makes the turning visible on a plain square.
  return {{"name", name},
          {"layer", "Tile"},
          {"position", {at[0], -0.25f, at[1]}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {size, 0.5f, size}}},
                                      {{"type", "RotatingPlatform"}, {"angularVelocity", {0.0f, f.Number("speed", 20.0f), 0.0f}}}})},
          {"children", json::array({Look("Look", "Box", colour, {0, 0, 0}, {size, 0.5f, size}),
                                    Look("Mark", "Box", "#f4f4f4", {0, 0.26f, 0}, {size * 0.8f, 0.02f, 0.3f})})}};
}

// The arc is laid out around the object's origin, with its middle on local +z and its horns at
// equal angles to both sides.
json Crescent(const Reader& f, const std::string& name) {
  auto at = f.Pair("at");
  const float radius = f.Number("radius", 11.0f), width = f.Number("width", 3.5f), arc = f.Number("arc", 200.0f);
  const std::string colour = f.Text("colour", "#f2c14e");
  const std::string colour2 = f.Text("colour2", "#e8a93a");
  // Box segments along the arc, overlapping a little so the walking surface is closed.
  // Its top sits 5 cm below the tiles' so that where it passes over a tile's corner the
  // two do not flicker.
  const int segments = std::max(6, static_cast<int>(arc / 12.0f));
  // The default arc of 200 gives 200 / 12, cut to 16 segments, of 12.5 degrees each. Short arcs
  // still get six.
  const float step = arc / static_cast<float>(segments);
  // Measured at the outer edge, where neighbouring boxes would gape most. With the defaults this
  // is 2 * 12.75 * sin(6.25 degrees), about 2.78, plus 0.15 of overlap, so about 2.93.
  const float chord = 2.0f * (radius + width * 0.5f) * std::sin(step * 0.5f / 57.29578f) + 0.15f;
  json children = json::array();
  for (int i = 0; i < segments; ++i) {
    // The angle of the segment's middle in radians, counted from local +z. With the defaults the
    // first is at -100 + 6.25 = -93.75 degrees and the last at 93.75.
    float a = (-arc * 0.5f + step * (static_cast<float>(i) + 0.5f)) / 57.29578f;
    // Thinner towards the horns, as a crescent is.
    float t = std::abs(static_cast<float>(i) + 0.5f - segments * 0.5f) / (segments * 0.5f);
    // t grows from near 0 in the middle to near 1 at the horns. For the first of 16 segments it is
    // 7.5 / 8 = 0.9375, which narrows a width of 3.5 to about 2.12.
    float w = width * (1.0f - 0.45f * t * t);
    // Moving the centre inwards by half of the lost width keeps the inner edge at radius - width /
    // 2, 9.25 with the defaults, so only the outer edge tapers.
    float r = radius - (width - w) * 0.5f;
    float x = r * std::sin(a), z = r * std::cos(a);
    // The yaw equals the arc angle, so the chord side of the box follows the curve and the w side
    // points along the radius.
    children.push_back({{"name", "Segment" + std::to_string(i)},
                        {"position", {R3(x), 0.0f, R3(z)}},
                        {"rotation", {0.0f, R3(a * 57.29578f), 0.0f}},
                        {"components", json::array({{{"type", "BoxCollider"}, {"size", {R3(chord), 0.5f, R3(w)}}}})},
                        {"children", json::array({Look("Look", "Box", i % 2 ? colour2 : colour, {0, 0, 0}, {R3(chord), 0.5f, R3(w)})})}});
  }
  // The root has no shape of its own: it turns the segments about the feature's point, which is
  // the centre of the arc and not a spot on the platform.
  return {{"name", name},
          {"layer", "Tile"},
          {"position", {at[0], -0.3f, at[1]}},
          {"components", json::array({{{"type", "RotatingPlatform"}, {"angularVelocity", {0.0f, f.Number("speed", 12.0f), 0.0f}}}})},
          {"children", children}};
}

}  // namespace

json FeatureObject(const json& feature, int index, const std::string& parentPath) {
  Reader f{feature, "features/" + std::to_string(index)};
  if (!feature.is_object()) f.Fail("", "expected an object");
  const std::string kind = f.Text("kind", "");
  // The index keeps unnamed features of one kind apart: a spinner at index 2 becomes "spinner2".
  const std::string name = f.Text("name", kind + std::to_string(index));
  if (kind == "sweeper") return Sweeper(f, name, parentPath + "/" + name);
  if (kind == "shuttle") return Shuttle(f, name);
  if (kind == "spinner") return Spinner(f, name);
  if (kind == "turntable") return Turntable(f, name);
  if (kind == "crescent") return Crescent(f, name);
  // A missing kind reads as empty text and ends here too. Fail never returns, so no return
  // statement follows.
  f.Fail("kind", "expected sweeper, shuttle, spinner, turntable or crescent");
}

}  // namespace level_tool
