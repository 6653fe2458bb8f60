#pragma once
// Rounds of an asynchronous navigation rebuild as the frames see them: the main
// thread's request, the worker's build until its result is ready, and the main
// thread's swap of the result in the builder's frame tick.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace bench {

struct RebuildTimes {
  std::vector<double> request;  // ms on the main thread
  std::vector<double> ready;    // ms from the request to the worker's result
  std::vector<double> swap;     // ms on the main thread, in Tick
};

/// `rounds` rebuilds: `request(round)` hands one to the worker and returns its
/// operation; each swap ticks the builder `frameStep` frames on from `frame`.
/// A rebuild that did not apply is said on a line of its own.
template <class Request>
RebuildTimes TimeAsyncRebuilds(engine::NavMeshBuilder& builder, int rounds, uint64_t frame, uint64_t frameStep,
                               Request request) {
  RebuildTimes times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    engine::NavMeshBuildOperationPtr op = request(i);
    times.request.push_back(Ms(Clock::now() - start));
    builder.WaitForWorker();
    times.ready.push_back(Ms(Clock::now() - start));
    frame += frameStep;
    const auto tick = Clock::now();
    builder.Tick(frame);
    times.swap.push_back(Ms(Clock::now() - tick));
    if (!op || !op->Succeeded()) std::printf("rebuild %d did not apply\n", i);
  }
  return times;
}

/// Prints "<name>, median" and "<name>, max" of `samples`.
inline void PrintMedianMax(const std::string& name, std::vector<double>& samples, const std::string& unit) {
  const Summary s = Summarize(samples);
  Print(name + ", median", s.median, unit);
  Print(name + ", max", s.max, unit);
}

}  // namespace bench
