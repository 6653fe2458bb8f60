/*
 * Measures the time between successive FrameDone calls and sums the scene counts, which Summary
 * turns into averages. Calls up to _warmup + 1 only move the start mark, so time and counts cover
 * the same frames.
 */
#include "app/FrameRateReport.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/SceneRenderer.h"

namespace app {

// 600 frames give a warm-up of 100, 60 give 10, and fewer than 6 give none.
FrameRateReport::FrameRateReport(int frames) : _warmup(frames > 0 ? std::min(100, frames / 6) : 100) {}

void FrameRateReport::FrameDone(const engine::SceneStats* stats) {
  const Clock::time_point now = Clock::now();
  ++_frames;
  // The measure starts at the end of the first frame after the warm-up.
  if (_frames <= _warmup + 1) {
    _start = _last = now;
    return;
  }
  const double ms = std::chrono::duration<double, std::milli>(now - _last).count();
  _last = now;
  ++_measured;
  // 16.27 ms lands in step 162; the clamp keeps a frame over 1 s inside the array.
  ++_histogram[static_cast<size_t>(std::clamp(static_cast<int>(ms * 10.0), 0, kSteps - 1))];
  _slowestMs = std::max(_slowestMs, ms);
  if (stats) {
    _drawn += stats->drawn;
    _calls += stats->drawCalls;
    _culled += stats->culled;
  }
}

std::string FrameRateReport::Summary() const {
  if (_measured < 1) return {};
  const double seconds = std::chrono::duration<double>(_last - _start).count();
  double median = 0.0;
  for (int step = 0, seen = 0; step < kSteps; ++step) {
    seen += static_cast<int>(_histogram[static_cast<size_t>(step)]);
    // The first step that takes the count past half holds the median, reported as its midpoint:
    // step 162 gives 16.25 ms.
    if (2 * seen > _measured) {
      median = (step + 0.5) / 10.0;
      break;
    }
  }
  const double n = _measured;
  char line[256];
  std::snprintf(line, sizeof line,
                "Frame rate: %.1f fps over frames %d-%d (median %.1f ms, slowest %.1f ms); %.0f objects in %.0f draw "
                "calls, %.0f culled per frame",
                seconds > 0.0 ? n / seconds : 0.0, _warmup + 2, _frames, median, _slowestMs, _drawn / n, _calls / n,
                _culled / n);
  return line;
}

}  // namespace app
