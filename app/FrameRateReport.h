#pragma once
// The windowed run's frame rate, logged at info level when the run ends:
//   "Frame rate: 60.3 fps over frames 101-600 (median 16.2 ms, slowest 21.0 ms); 412 objects in 31 draw calls, 96 culled per frame"
// The first frames (loading, shader compiles, the match's start) are left out of
// the figure: a sixth of the run, at most 100 frames.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct SceneStats;
}

namespace app {

class FrameRateReport {
 public:
  /// Room for `frames` frames (0: unknown; then it grows, which only a long run notices).
  explicit FrameRateReport(int frames);
  /// Call once a frame, after it was drawn; `stats` may be null (no window).
  void FrameDone(const engine::SceneStats* stats);
  /// The summary line; empty before two frames past the warm-up.
  std::string Summary() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Sample {
    Clock::time_point end;
    int drawn = 0;
    int calls = 0;
    int culled = 0;
  };
  std::vector<Sample> _samples;
};

}  // namespace app
