#pragma once
// Times many calls of one query, each on its own, with the heap allocations they make:
// the figures a query bench prints (median, p99, allocations per call).
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"

namespace bench {

struct CallTimes {
  std::vector<double> us;  // one sample a call, microseconds
  uint64_t allocations = 0;
};

/// Calls `call(i)` for i in [0, calls), timing each call on its own (warm caches up
/// before: the first calls of a query often allocate).
template <class Call>
CallTimes TimeCalls(int calls, Call call) {
  CallTimes times;
  times.us.reserve(static_cast<size_t>(calls));
  for (int i = 0; i < calls; ++i) {
    AllocScope scope;
    const auto start = Clock::now();
    call(i);
    times.us.push_back(Us(Clock::now() - start));
    times.allocations += scope.Count();
  }
  return times;
}

/// Prints "<prefix>median", "<prefix>p99" (us) and "<prefix>heap allocations per query".
inline void PrintCallTimes(const std::string& prefix, CallTimes& times) {
  const Summary s = Summarize(times.us);
  Print(prefix + "median", s.median, "us");
  Print(prefix + "p99", s.p99, "us");
  Print(prefix + "heap allocations per query",
        times.us.empty() ? 0.0 : static_cast<double>(times.allocations) / static_cast<double>(times.us.size()), "");
}

}  // namespace bench
