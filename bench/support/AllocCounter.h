#pragma once
// Counts heap allocations made through operator new in this program. Linking
// kelvash_bench_support replaces the global operator new/delete.
#include <cstdint>

namespace bench {

/// Allocations since the program started.
uint64_t AllocationCount();

/// While on, every allocation writes its call stack to stderr (raw addresses;
/// `addr2line -f -C -e PROGRAM` names them): to find what allocates in a frame
/// that should not.
void TraceAllocations(bool on);

/// Allocations made while this object lives.
class AllocScope {
 public:
  AllocScope() : _start(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - _start; }

 private:
  uint64_t _start;
};

}  // namespace bench
