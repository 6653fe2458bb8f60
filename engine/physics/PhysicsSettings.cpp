/*
 * Turns settings JSON into a PhysicsSettings and keeps its layer matrix symmetric. FromJson starts
 * from the built-in layer names with all pairs colliding, then applies gravity, layer names,
 * ignored pairs and the trigger flag. The names must come before the pairs, because a pair is
 * resolved against them. A malformed field throws with its path, so a half-read result is not
 * returned; an absent one keeps its default.
 */
#include "engine/physics/PhysicsSettings.h"

#include <charconv>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/JsonNumbers.h"

namespace engine {

void PhysicsSettings::SetLayerCollision(int a, int b, bool collide) {
  // A layer outside 0 to 31 leaves the matrix unchanged; this also keeps the shift and the array
  // index in range.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  // Called once for each side of the pair to keep the matrix symmetric. Switching off 6 and 2
  // clears bit 2 (value 4) in mask 6 and bit 6 (value 64) in mask 2. For a layer paired with
  // itself both calls touch the same bit, which does no harm.
  auto set = [collide](uint32_t& mask, int bit) {
    if (collide)
      mask |= 1u << bit;
    else
      mask &= ~(1u << bit);
  };
  set(collisionMasks[static_cast<size_t>(a)], b);
  set(collisionMasks[static_cast<size_t>(b)], a);
}

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& json, const std::string& file) {
  PhysicsSettings s;
  // The engine's built-in names count unless the file renames them.
  s.layerNames[0] = "Default";
  s.layerNames[1] = "TransparentFX";
  s.layerNames[2] = "Ignore Raycast";
  s.layerNames[4] = "Water";
  s.layerNames[5] = "UI";
  if (!json.is_object()) throw ContentError(file, "", "expected an object");
  if (auto it = json.find("gravity"); it != json.end()) {
    float g[3] = {0, 0, 0};
    // The type and size are tested first, so the elements are indexed only when there are exactly
    // three.
    if (!it->is_array() || it->size() != 3 || !JsonNumbers::ReadFloat((*it)[0], g[0]) ||
        !JsonNumbers::ReadFloat((*it)[1], g[1]) || !JsonNumbers::ReadFloat((*it)[2], g[2]))
      throw ContentError(file, "/gravity", "expected an array of 3 finite numbers");
    s.gravity = Vec3(g[0], g[1], g[2]);
  }
  if (auto it = json.find("layers"); it != json.end()) {
    if (!it->is_object()) throw ContentError(file, "/layers", "expected an object of layer numbers to names");
    for (auto& [key, value] : it->items()) {
      std::string path = "/layers/" + key;
      int layer = -1;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
      // The whole key must be a number: "6a" parses as 6 but stops before the end, so it is
      // refused like an empty key.
      if (ec != std::errc() || end != key.data() + key.size()) layer = -1;
      if (layer < 0 || layer >= 32) throw ContentError(file, path, "a layer number must be 0 to 31");
      if (!value.is_string()) throw ContentError(file, path, "expected a name");
      std::string name = value.get<std::string>();
      // Compares with the names held at this moment, built-in ones included: naming layer 6
      // "Water" fails while layer 4 still has that name. Empty names may repeat, and one given for
      // a built-in layer clears it.
      for (int other = 0; other < 32; ++other)
        if (other != layer && !name.empty() && s.layerNames[static_cast<size_t>(other)] == name)
          throw ContentError(file, path, "the name '" + name + "' is already used by layer " + std::to_string(other));
      s.layerNames[static_cast<size_t>(layer)] = std::move(name);
    }
  }
  // Resolves a layer given by number or by name to its index. It reads the names through a
  // reference to s, so it sees those the file has just set. A number must also belong to a named
  // layer, which catches pairs that point at a layer nobody declared.
  auto layerOf = [&s, &file](const nlohmann::json& v, const std::string& path) {
    if (v.is_number_integer()) {
      int n = -1;
      if (!JsonNumbers::Read(v, n) || n < 0 || n >= 32)
        throw ContentError(file, path, "a layer number must be 0 to 31");
      if (s.layerNames[static_cast<size_t>(n)].empty())
        throw ContentError(file, path, "layer " + std::to_string(n) + " has no name in this file");
      return n;
    } else if (v.is_string()) {
      for (int i = 0; i < 32; ++i)
        if (s.layerNames[static_cast<size_t>(i)] == v.get_ref<const std::string&>()) return i;
      throw ContentError(file, path, "unknown layer '" + v.get<std::string>() + "'");
    }
    throw ContentError(file, path, "expected a layer name or number");
  };
  if (auto it = json.find("ignoreCollisions"); it != json.end()) {
    if (!it->is_array()) throw ContentError(file, "/ignoreCollisions", "expected an array of layer pairs");
    for (size_t i = 0; i < it->size(); ++i) {
      std::string path = "/ignoreCollisions/" + std::to_string(i);
      const nlohmann::json& pair = (*it)[i];
      if (!pair.is_array() || pair.size() != 2) throw ContentError(file, path, "expected a pair of layers");
      // Pairs only take collisions away from a matrix that starts full, so their order and repeats
      // do not matter.
      s.SetLayerCollision(layerOf(pair[0], path + "/0"), layerOf(pair[1], path + "/1"), false);
    }
  }
  if (auto it = json.find("queriesHitTriggers"); it != json.end()) {
    if (!it->is_boolean()) throw ContentError(file, "/queriesHitTriggers", "expected true or false");
    s.queriesHitTriggers = it->get<bool>();
  }
  return s;
}

PhysicsSettings PhysicsSettings::Load(const AssetDatabase& assets) {
  // The content path is passed a second time as the file name that errors report.
  return FromJson(assets.LoadJson(kContentPath), kContentPath);
}

}  // namespace engine
