// Once a fight is under way its frames allocate nothing: physics (Bullet
// included), game logic, animation, hit effects and damage numbers all reuse what
// the first seconds of the fight made. Counted, not timed: the count is the same
// on every machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "bench/support/AllocCounter.h"
#include "bench/support/SandboxBrawl.h"
#include "engine/core/Log.h"

namespace {

TEST(SteadyFrame, ABrawlOfTwelveFightersAllocatesNothingPerFrameOnceUnderWay) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SandboxBrawl brawl(KELVASH_TEST_CONTENT_DIR, 12);
  ASSERT_EQ(brawl.Brawlers().size(), 12u);
  // Long enough for every pool to have held as many copies as the fight keeps
  // out at once (an effect is out for 3 s).
  for (int i = 0; i < 1500; ++i) brawl.Frame();

  uint64_t total = 0;
  int framesWithAllocations = 0, firstFrame = -1;
  // KELVASH_TRACE_ALLOCATIONS=1 prints where any allocation came from.
  bench::TraceAllocations(std::getenv("KELVASH_TRACE_ALLOCATIONS") != nullptr);
  for (int i = 0; i < 400; ++i) {
    bench::AllocScope scope;
    brawl.Frame();
    const uint64_t n = scope.Count();
    total += n;
    if (n > 0 && firstFrame < 0) firstFrame = brawl.FrameCount();
    framesWithAllocations += n > 0;
  }
  bench::TraceAllocations(false);
  EXPECT_EQ(total, 0u) << framesWithAllocations << " frames allocated, the first at frame " << firstFrame;
  EXPECT_GE(bench::OnArena(brawl.Brawlers()), 6) << "the fight must still be on";
}

}  // namespace
