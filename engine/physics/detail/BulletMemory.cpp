#include "engine/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <mutex>
#include <new>

namespace engine::detail {

namespace {

constexpr size_t kHeader = 16;  // keeps the returned block 16-byte aligned
constexpr size_t kClassSizes[] = {32, 64, 128, 256, 512, 1024};
constexpr uint32_t kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);
constexpr uint32_t kLargeBlock = 0xFFFFFFFFu;

struct FreeBlock {
  FreeBlock* next;
};

struct Recycler {
  std::mutex mutex;
  FreeBlock* freeLists[kClassCount] = {};
  BulletMemoryCounts counts;
};

Recycler& GetRecycler() {
  static Recycler* recycler = new Recycler();  // lives for the process: Bullet may free late
  return *recycler;
}

uint32_t ClassFor(size_t total) {
  for (uint32_t c = 0; c < kClassCount; ++c)
    if (total <= kClassSizes[c]) return c;
  return kLargeBlock;
}

void* Allocate(size_t size) {
  Recycler& r = GetRecycler();
  size_t total = size + kHeader;
  uint32_t cls = ClassFor(total);
  char* block = nullptr;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.counts.requests;
    if (cls != kLargeBlock && r.freeLists[cls]) {
      FreeBlock* b = r.freeLists[cls];
      r.freeLists[cls] = b->next;
      block = reinterpret_cast<char*>(b);
    } else {
      ++r.counts.heapAllocations;
    }
  }
  if (!block) block = static_cast<char*>(::operator new(cls == kLargeBlock ? total : kClassSizes[cls]));
  *reinterpret_cast<uint32_t*>(block) = cls;
  return block + kHeader;
}

void Free(void* ptr) {
  if (!ptr) return;
  char* block = static_cast<char*>(ptr) - kHeader;
  uint32_t cls = *reinterpret_cast<uint32_t*>(block);
  if (cls == kLargeBlock) {
    ::operator delete(block);
    return;
  }
  Recycler& r = GetRecycler();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto* b = reinterpret_cast<FreeBlock*>(block);
  b->next = r.freeLists[cls];
  r.freeLists[cls] = b;
}

// Stocks every free list from one slab per class, so that the pairs and arrays a
// fight makes at its busiest moments come from the slab instead of the heap. The
// slabs are never freed: their blocks only ever go back on the lists. A quarter
// megabyte a class covers a 40-fighter brawl (4096 blocks of the smallest sizes).
void Stock() {
  constexpr size_t kSlabBytes = 256 * 1024;
  Recycler& r = GetRecycler();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (uint32_t c = 0; c < kClassCount; ++c) {
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    for (size_t at = 0; at + kClassSizes[c] <= kSlabBytes; at += kClassSizes[c]) {
      auto* b = reinterpret_cast<FreeBlock*>(slab + at);
      b->next = r.freeLists[c];
      r.freeLists[c] = b;
    }
  }
}

}  // namespace

void InstallBulletAllocator() {
  static std::once_flag once;
  std::call_once(once, [] {
    Stock();
    btAlignedAllocSetCustom(&Allocate, &Free);
  });
}

void ReserveBulletBlocks(size_t bytes, int count) {
  const uint32_t cls = ClassFor(bytes + kHeader);
  if (cls == kLargeBlock || count <= 0) return;
  Recycler& r = GetRecycler();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (int i = 0; i < count; ++i) {
    auto* b = static_cast<FreeBlock*>(::operator new(kClassSizes[cls]));
    b->next = r.freeLists[cls];
    r.freeLists[cls] = b;
  }
}

BulletMemoryCounts BulletMemoryStats() {
  Recycler& r = GetRecycler();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.counts;
}

}  // namespace engine::detail
