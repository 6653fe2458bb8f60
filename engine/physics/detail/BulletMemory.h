#pragma once
// Bullet's allocations go through a small recycler: blocks up to 1 KB are kept on
// free lists by size class and handed out again, so the pairs, algorithms and
// arrays Bullet makes and drops while bodies move reuse memory instead of the
// heap. Installed once per process, before the first Bullet object exists.
#include <cstdint>

namespace engine::detail {

void InstallBulletAllocator();

struct BulletMemoryCounts {
  /// Allocation requests made by Bullet.
  uint64_t requests = 0;
  /// Requests that had to take new memory from the heap.
  uint64_t heapAllocations = 0;
};
BulletMemoryCounts BulletMemoryStats();

}  // namespace engine::detail
