#pragma once
// Animator controllers from content/animation/<Name>.json:
//
//   {
//     "parameters": [ {"name": "speed", "type": "float", "default": 0},
//                     {"name": "Attack", "type": "bool"}, {"name": "Win", "type": "trigger"} ],
//     "channels": ["body", "armL", "armR"],          // pose channels, 0 unless a curve says
//     "defaultState": "Idle",                        // else the first state
//     "states": [
//       { "name": "Punch", "duration": 0.6, "loop": false,
//         "speed": 1, "speedParameter": "hitAnimSpeed",            // optional multiplier
//         "events": [ {"time": 0.1, "function": "StartAttack"} ],  // seconds into the clip
//         "onEnter": [ {"parameter": "Attack", "value": false} ],
//         "pose": { "armR": [[0, 0], [0.3, 90], [1, 0]] } }      // [normalized time, value]
//     ],
//     "transitions": [
//       { "from": "Idle", "to": "Punch", "duration": 0.05,
//         "conditions": [ {"parameter": "Attack", "mode": "if"} ] },   // if, ifNot, greater, less, equals, notEqual
//       { "from": "Punch", "to": "Idle", "exitTime": 1.0, "duration": 0.1 },
//       { "from": "any", "to": "Hit", "conditions": [ {"parameter": "hit", "mode": "if"} ] }
//     ]
//   }
//
// Mistakes throw ContentError with the file and the JSON path of the bad value.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AssetDatabase;

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

/// Builds a controller from parsed JSON; `file` names it in errors and becomes its name.
AnimatorControllerPtr ParseAnimatorController(const nlohmann::json& root, const std::string& file);

/// Loads controllers by name ("Glove01" → content/animation/Glove01.json, or a
/// path ending in .json inside the content folder), each file once.
class AnimatorControllerLibrary {
 public:
  explicit AnimatorControllerLibrary(AssetDatabase& assets) : _assets(assets) {}

  /// Throws ContentError when the file is missing or wrong.
  AnimatorControllerPtr Load(std::string_view name);
  static std::string PathOf(std::string_view name);

 private:
  AssetDatabase& _assets;
  std::map<std::string, AnimatorControllerPtr, std::less<>> _loaded;
};

}  // namespace engine
