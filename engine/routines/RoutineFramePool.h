#pragma once
// Memory for coroutine frames. A routine that runs per dash or per hit would
// otherwise take its frame from the heap each time; the frames come from free
// lists by size class (64-byte steps up to 2 KB) instead, refilled from 16 KB
// blocks, and go back to them when the routine ends. Memory is kept for the run.
// Larger frames use the heap. Main thread only, as routines are.
//
// Builds with AddressSanitizer take every frame from the heap, so that a frame
// used after it was freed is still caught.
#include <cstddef>
#include <cstdint>

namespace engine::RoutineFramePool {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

struct Stats {
  /// Frames handed out and not yet freed.
  uint64_t live = 0;
  /// Heap requests made for frames or blocks since the start of the run.
  uint64_t heapRequests = 0;
};
Stats GetStats();

}  // namespace engine::RoutineFramePool
