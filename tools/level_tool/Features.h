#pragma once
// Things of a level that are not grid cells, as a layout lists them under "features"
// (world units; the arena is centred on the origin, x to the right, z away from the
// camera, the ground at y = 0):
//
//   {"kind": "sweeper",   "from": [x, z], "to": [x, z], "time": 2.5, "pause": 0.5, "delay": 1, "damage": 7}
//       a hurting mover shuttling between two points (hurts only on its way out)
//   {"kind": "shuttle",   "from": [x, z], "to": [x, z], "size": [w, d], "time": 4, "pause": 1.5}
//       a moving platform that carries whoever stands on it
//   {"kind": "spinner",   "at": [x, z], "length": 8, "speed": 60}
//       a bar turning about its centre that knocks fighters over
//   {"kind": "turntable", "at": [x, z], "size": 6, "speed": 20}
//       a rotating square platform
//   {"kind": "crescent",  "at": [x, z], "radius": 11, "width": 3.5, "arc": 200, "speed": 12}
//       a large rotating crescent-shaped platform
//
// Every feature may name a "colour".
#include <string>

#include <nlohmann/json.hpp>

namespace level_tool {

/// The scene object of feature `index`; throws std::runtime_error("features/<i>: ...").
nlohmann::json FeatureObject(const nlohmann::json& feature, int index, const std::string& parentPath);

}  // namespace level_tool
