#pragma once
// Small timing helpers for the benchmark programs: they print figures, nothing asserts on them.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}
inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
inline double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

/// Median, p99 and mean of a set of samples (sorted in place).
struct Summary {
  double median = 0, p99 = 0, mean = 0, min = 0, max = 0;
};
Summary Summarize(std::vector<double>& samples);

/// Prints "name: value unit" aligned, for a readable report.
void Print(const std::string& name, double value, const std::string& unit);

}  // namespace bench
