/*
 * Replaces the global operator new and delete so that heap use can be counted and, on request,
 * traced. The forms of new go through Allocate or AllocateAligned, which raise a process-wide and
 * a per-thread counter before asking the C heap for memory. The forms of delete end in free, which
 * accepts blocks from both malloc and aligned_alloc. AllocScope in the header works by subtracting
 * two readings of the per-thread counter.
 */
#include "bench/support/AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough: the number is only a tally, and no other data is published through it.
std::atomic<uint64_t> g_allocations{0};
thread_local uint64_t t_allocations = 0;
thread_local bool t_tracing = false;
// Set while Trace runs: an operator new made inside it comes back to Trace, which would otherwise
// recurse without end.
thread_local bool t_inTrace = false;

void Trace(std::size_t size) {
  if (t_inTrace) return;
  t_inTrace = true;  // backtrace() may allocate the first time
  void* frames[32];
  const int n = backtrace(frames, 32);
  char head[64];
  // The longest text, with a 20-digit size, is 42 characters, so it fits the buffer uncut and len
  // is the exact number of bytes to write.
  const int len = std::snprintf(head, sizeof head, "allocation of %zu bytes:\n", size);
  if (len > 0) (void)!write(2, head, static_cast<size_t>(len));
  // Writes straight to the descriptor; backtrace_symbols would return its strings in a malloc'd
  // block.
  backtrace_symbols_fd(frames, n, 2);
  t_inTrace = false;
}

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
  if (t_tracing) Trace(size);
  // malloc(0) may return null, which would read as out of memory, while operator new must return a
  // non-null pointer for size 0.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
  if (t_tracing) Trace(size);
  std::size_t a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc wants: size 100 with alignment 64
  // gives 163 / 64 * 64 = 128. Size 0 rounds to 0, and one alignment unit is requested instead.
  std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
uint64_t ThreadAllocationCount() { return t_allocations; }
void TraceAllocations(bool on) { t_tracing = on; }
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// The nothrow forms too (std::stable_sort's scratch buffer uses them): every form
// of new and delete must come from one allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The exception must end here: leaving a noexcept function would terminate the program. The
  // attempt has been counted even when null is returned.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms can ignore the size, since free finds the block's extent itself.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
