#pragma once
// The game clock. The engine advances it once per frame; everything reads it.
// During the fixed (physics) phase DeltaTime() reads the fixed delta, as game code
// written for physics steps expects.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds since start.
  static double TimeAsDouble() { return s.time; }
  static float TimeSinceStart() { return static_cast<float>(s.time); }
  /// Scaled seconds of this frame (the fixed delta inside the fixed phase).
  static float DeltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
  static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
  /// Unscaled seconds since start: runs on under a time scale of 0.
  static float UnscaledTime() { return static_cast<float>(s.unscaledTime); }
  static double UnscaledTimeAsDouble() { return s.unscaledTime; }
  /// Real seconds since start; the same as unscaled time in headless runs.
  static float RealtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
  static float FixedDeltaTime() { return s.fixedDeltaTime; }
  static double FixedTime() { return s.fixedTime; }
  static float TimeScale() { return s.timeScale; }
  /// Negative values are clamped to 0.
  static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
  static uint64_t FrameCount() { return s.frameCount; }
  static bool InFixedStep() { return s.inFixedStep; }

 private:
  friend class Engine;
  struct State {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State s;
};

}  // namespace engine
