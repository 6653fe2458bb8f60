#pragma once
// Counts heap allocations made through operator new in this program. Linking
// kelvash_bench_support replaces the global operator new/delete.
#include <cstdint>

namespace bench {

/// Allocations since the program started, on every thread.
uint64_t AllocationCount();
/// Allocations made on the calling thread since it started: a frame's own, without
/// what a worker (a navigation rebuild) makes meanwhile.
uint64_t ThreadAllocationCount();

/// While on, every allocation on the calling thread writes its call stack to
/// stderr (raw addresses; `addr2line -f -C -i -e PROGRAM` names them): to find what
/// allocates in a frame that should not, without a worker's allocations mixed in.
void TraceAllocations(bool on);

/// Allocations made on the calling thread while this object lives.
class AllocScope {
 public:
  AllocScope() : _start(ThreadAllocationCount()) {}
  uint64_t Count() const { return ThreadAllocationCount() - _start; }

 private:
  uint64_t _start;
};

}  // namespace bench
