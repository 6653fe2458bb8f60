#pragma once
// The one shared, seedable uniform generator (xorshift128). A seeded run draws the
// same numbers in the same order, which keeps headless matches replayable.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  /// Integer in [minInclusive, maxExclusive); returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive] (both ends included).
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float Value();
  /// Next raw 32-bit draw.
  static uint32_t NextUInt();
};

}  // namespace engine
