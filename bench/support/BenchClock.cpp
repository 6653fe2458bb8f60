/*
 * Reduces timing samples to a few figures and prints them in aligned columns; Summarize sorts the
 * caller's vector, so the order of the samples is lost.
 */
#include "bench/support/BenchClock.h"

#include <algorithm>
#include <numeric>

namespace bench {

Summary Summarize(std::vector<double>& samples) {
  Summary s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  s.min = samples.front();
  s.max = samples.back();
  s.median = samples[samples.size() / 2];
  // 200 samples give index 198, the second largest.
  s.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
  return s;
}

void Print(const std::string& name, double value, const std::string& unit) {
  std::printf("%-58s %12.3f %s\n", name.c_str(), value, unit.c_str());
}

}  // namespace bench
