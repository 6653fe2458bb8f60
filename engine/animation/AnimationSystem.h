#pragma once
// Runs every enabled Animator once per frame in the engine's Animate phase (after
// Update, before LateUpdate), and loads the controllers they name.
#include <vector>

#include "engine/animation/AnimatorControllerLoader.h"

namespace engine {

class Animator;
class AssetDatabase;
class ComponentRegistry;
class Engine;

class AnimationSystem {
 public:
  AnimationSystem(Engine& engine, AssetDatabase& assets);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// Registers "Animator" for content files: {"type": "Animator", "controller": "Glove01",
  /// "speed": 1, "unscaledTime": false}.
  void RegisterComponents(ComponentRegistry& registry);
  AnimatorControllerLibrary& Controllers() { return _controllers; }

  /// Evaluates every enabled animator with these deltas (the hook passes the frame's).
  void Update(float scaledDelta, float unscaledDelta);

 private:
  struct Entry {
    Animator* animator;
    int32_t id;
  };

  Engine& _engine;
  AnimatorControllerLibrary _controllers;
  std::vector<Entry> _batch;  // reused: animators may switch on or off while others run
  int _hook = 0;
};

}  // namespace engine
