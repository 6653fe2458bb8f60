#pragma once
// Where a frame's time goes: hooks at both ends of every engine phase time the
// phase's hooks, and the gap before each phase (the engine's own work between two
// phases: component updates, pending starts, routines). The physics step is the
// PhysicsStep phase. Timing starts when Start() is called; header-only.
#include <array>
#include <chrono>
#include <string>

#include "bench/support/BenchClock.h"
#include "engine/core/Engine.h"

namespace bench {

class PhaseTimer {
 public:
  static constexpr int kPhases = static_cast<int>(engine::FramePhase::Count);

  explicit PhaseTimer(engine::Engine& engine) {
    for (int p = 0; p < kPhases; ++p) {
      const auto phase = static_cast<engine::FramePhase>(p);
      engine.AddHook(phase, [this, p] {
        _start[p] = Clock::now();
        if (_on && p > 0) _gap[p] += std::chrono::duration<double>(_start[p] - _end[p - 1]).count();
      }, -1000000 - 1);
      engine.AddHook(phase, [this, p] {
        _end[p] = Clock::now();
        if (_on) _hooks[p] += std::chrono::duration<double>(_end[p] - _start[p]).count();
      }, 1000000 + 1);
    }
  }

  void Start() { _on = true; }
  void Stop() { _on = false; }
  void Reset() {
    _hooks.fill(0.0);
    _gap.fill(0.0);
  }

  /// Seconds spent in the hooks of a phase / in the engine's work just before it.
  double Hooks(engine::FramePhase p) const { return _hooks[static_cast<size_t>(p)]; }
  double Before(engine::FramePhase p) const { return _gap[static_cast<size_t>(p)]; }
  double PhysicsSeconds() const { return Hooks(engine::FramePhase::PhysicsStep); }
  /// Everything measured, hooks and gaps.
  double Total() const {
    double t = 0.0;
    for (int p = 0; p < kPhases; ++p) t += _hooks[static_cast<size_t>(p)] + _gap[static_cast<size_t>(p)];
    return t;
  }

 private:
  std::array<Clock::time_point, kPhases> _start{}, _end{};
  std::array<double, kPhases> _hooks{}, _gap{};
  bool _on = false;
};

}  // namespace bench
