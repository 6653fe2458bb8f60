#pragma once
// Bullet's allocations go through a small recycler: blocks up to 1 KB are kept on
// free lists by size class and handed out again, so the pairs, algorithms and
// arrays Bullet makes and drops while bodies move reuse memory instead of the
// heap. Installed once per process, before the first Bullet object exists.
#include <cstddef>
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

/// Puts `count` more free blocks on the list that serves Bullet requests of
/// `bytes`, so that objects made later (mid-fight) take them instead of the heap.
void ReserveBulletBlocks(size_t bytes, int count);
/// What Bullet asks its allocator for to make one object of `objectBytes` with
/// 16-byte alignment (room to align, and the pointer it keeps in front).
constexpr size_t BulletRequestFor(size_t objectBytes) { return objectBytes + sizeof(void*) + 15; }

}  // namespace engine::detail
