#pragma once
// The tween manager of a running game, advanced once per frame in the engine's
// Tween phase (after LateUpdate) with scaled and unscaled frame time.
#include "engine/tween/TweenManager.h"

namespace engine {

class Engine;

class TweenSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  TweenManager& Manager() { return _manager; }

 private:
  Engine& _engine;
  TweenManager _manager;
  int _hook = 0;
};

}  // namespace engine
