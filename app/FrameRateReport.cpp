#include "app/FrameRateReport.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/SceneRenderer.h"

namespace app {

FrameRateReport::FrameRateReport(int frames) {
  _samples.reserve(static_cast<size_t>(frames > 0 ? frames : 36000));
}

void FrameRateReport::FrameDone(const engine::SceneStats* stats) {
  Sample s;
  s.end = Clock::now();
  if (stats) {
    s.drawn = stats->drawn;
    s.calls = stats->drawCalls;
    s.culled = stats->culled;
  }
  _samples.push_back(s);
}

std::string FrameRateReport::Summary() const {
  const size_t count = _samples.size();
  const size_t first = std::min<size_t>(100, count / 6);
  if (count < first + 2) return {};
  std::vector<double> ms;
  ms.reserve(count - first - 1);
  double drawn = 0, calls = 0, culled = 0;
  for (size_t i = first + 1; i < count; ++i) {
    ms.push_back(std::chrono::duration<double, std::milli>(_samples[i].end - _samples[i - 1].end).count());
    drawn += _samples[i].drawn;
    calls += _samples[i].calls;
    culled += _samples[i].culled;
  }
  const double n = static_cast<double>(ms.size());
  const double seconds = std::chrono::duration<double>(_samples[count - 1].end - _samples[first].end).count();
  std::sort(ms.begin(), ms.end());
  char line[256];
  std::snprintf(line, sizeof line,
                "Frame rate: %.1f fps over frames %zu-%zu (median %.1f ms, slowest %.1f ms); %.0f objects in %.0f draw calls, %.0f culled per frame",
                n / seconds, first + 2, count, ms[ms.size() / 2], ms.back(), drawn / n, calls / n, culled / n);
  return line;
}

}  // namespace app
