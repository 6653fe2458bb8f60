/*
 * Advances one process-wide four-word state by a step per draw; the integer range, the float range
 * and Value all draw through NextUInt.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
struct State {
  uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
};
State g_state;
}  // namespace

void Random::InitState(uint32_t seed) {
  // Spread the seed over the four words (the same scheme as a Mersenne seeding step).
  g_state.x = seed;
  g_state.y = g_state.x * 1812433253u + 1u;
  g_state.z = g_state.y * 1812433253u + 1u;
  g_state.w = g_state.z * 1812433253u + 1u;
  // An all-zero state would produce zeros forever.
  if ((g_state.x | g_state.y | g_state.z | g_state.w) == 0) g_state.w = 1;
}

uint32_t Random::NextUInt() {
  uint32_t t = g_state.x ^ (g_state.x << 11);
  g_state.x = g_state.y;
  g_state.y = g_state.z;
  g_state.z = g_state.w;
  g_state.w = g_state.w ^ (g_state.w >> 19) ^ t ^ (t >> 8);
  return g_state.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, so it does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first avoids overflow: INT_MIN to INT_MAX spans 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

// 23 bits fit a float exactly, and dividing by their maximum makes 1 reachable.
float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
