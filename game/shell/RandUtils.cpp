/*
 * Checks the arguments of each draw, then passes it to the engine's generator. The stepped draw
 * picks a random step count and scales it, and the summing helper serves the weighted choice in
 * the header.
 */
#include "game/shell/RandUtils.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"

namespace Kelvash::Utils {

namespace {
constexpr const char* kMinMoreMax = "RandUtils: min more max!!!";
}

int RandUtils::Range(int min, int max) {
  if (max >= min) return engine::Random::Range(min, max);
  engine::Log::Error(kMinMoreMax);
  return min;
}

float RandUtils::Range(float min, float max) {
  if (min > max) {
    engine::Log::Error(kMinMoreMax);
    return min;
  }
  return engine::Random::Range(min, max);
}

int RandUtils::Range(int min, int max, int step) {
  if (max < min) {
    engine::Log::Error(kMinMoreMax);
    return min;
  }
  if (step <= 0) {
    engine::Log::Error("RandUtils: step isn't a positive number!!!");
    return Range(min, max);
  }
  if (max == min) return min;
  // Counts 0..n where min + n * step is the last multiple below max; 64-bit so
  // that wide ranges do not overflow.
  const int64_t span = static_cast<int64_t>(max) - 1 - min;
  // For min 0, max 10, step 3 the span is 9 and steps is 3, so the count is 0 to 3 and the results
  // are 0, 3, 6 or 9. The added 1 below is needed because the integer draw excludes its upper end.
  const int64_t steps = span / step;
  const int count = engine::Random::Range(0, static_cast<int>(steps) + 1);
  return static_cast<int>(min + static_cast<int64_t>(count) * step);
}

bool RandUtils::RangeBoolValue() { return engine::Random::Range(0, 2) == 1; }

float RandUtils::SumValues(const std::vector<float>& values, int lastIndex) {
  float sum = 0;
  // A negative lastIndex, as passed for an empty weight list, gives 0.
  for (int i = 0; i <= lastIndex && i < static_cast<int>(values.size()); ++i) sum += values[static_cast<size_t>(i)];
  return sum;
}

void RandUtils::LogEmptyList() { engine::Log::Error("List is null or empty!!!"); }

bool RandUtils::IsAboutZero(float value) { return engine::Mathf::Approximately(value, 0.0f); }

}  // namespace Kelvash::Utils
