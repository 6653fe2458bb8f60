#pragma once
// The windowed run's frame rate, logged at info level when the run ends:
//   "Frame rate: 60.3 fps over frames 102-600 (median 16.2 ms, slowest 21.0 ms); 412 objects in 31 draw calls, 96 culled per frame"
// The first frames (loading, shader compiles, the match's start) are left out of
// the figure: a sixth of the run, at most 100 frames. Frame times are kept in a
// histogram of 0.1 ms steps, so a run of any length needs no more memory.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
struct SceneStats;
}

namespace app {

class FrameRateReport {
 public:
  /// `frames`: the run's length, or 0 when it is not known.
  explicit FrameRateReport(int frames);
  /// Call once a frame, after it was drawn; `stats` may be null (no window).
  void FrameDone(const engine::SceneStats* stats);
  /// The summary line; empty before two frames past the warm-up.
  std::string Summary() const;

 private:
  using Clock = std::chrono::steady_clock;
  // 0.1 ms steps up to 1 s; slower frames count in the last.
  static constexpr int kSteps = 10000;

  int _warmup;
  int _frames = 0;
  int _measured = 0;
  Clock::time_point _start, _last;
  double _slowestMs = 0.0;
  double _drawn = 0.0, _calls = 0.0, _culled = 0.0;
  std::array<uint32_t, kSteps> _histogram{};
};

}  // namespace app
