/*
 * Hands out coroutine frames from one free list per size class, all held in a single static Pools.
 * Allocate pops a frame, cutting a new block when the list is empty, and Free pushes it back on
 * the list that its size selects.
 */
#include "engine/routines/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine::RoutineFramePool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KB
constexpr std::size_t kBlockBytes = 16 * 1024;

// The link lies in the free frame's own first bytes, so the lists need no extra memory.
struct FreeFrame {
  FreeFrame* next;
};

struct Pools {
  std::array<FreeFrame*, kClasses> free{};
  Stats stats;
};

Pools& State() {
  static Pools pools;
  return pools;
}

// Rounds up to a step: 1 to 64 bytes give class 0, 65 gives 1, 200 gives 3 (256-byte frames), 2048
// gives 31. Size 0 would wrap around, so callers rule it out first.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

// Cuts a fresh block into frames of one class. The blocks are never returned:
// the frames of a run stay at hand for the next routines.
void Refill(Pools& p, std::size_t cls) {
  const std::size_t frameBytes = (cls + 1) * kStep;
  auto* block = static_cast<unsigned char*>(::operator new(kBlockBytes));
  ++p.stats.heapRequests;
  for (std::size_t at = 0; at + frameBytes <= kBlockBytes; at += frameBytes) {
    auto* f = reinterpret_cast<FreeFrame*>(block + at);
    f->next = p.free[cls];
    p.free[cls] = f;
  }
}

}  // namespace

void* Allocate(std::size_t size) {
  Pools& p = State();
  ++p.stats.live;
  if (!kPooled || size == 0 || size > kStep * kClasses) {
    ++p.stats.heapRequests;
    return ::operator new(size);
  }
  const std::size_t cls = ClassOf(size);
  if (!p.free[cls]) Refill(p, cls);
  FreeFrame* f = p.free[cls];
  p.free[cls] = f->next;
  return f;
}

void Free(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  Pools& p = State();
  --p.stats.live;
  // Must match the test in Allocate, or a heap frame would land in a pool list.
  if (!kPooled || size == 0 || size > kStep * kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  const std::size_t cls = ClassOf(size);
  f->next = p.free[cls];
  p.free[cls] = f;
}

Stats GetStats() { return State().stats; }

}  // namespace engine::RoutineFramePool
