#pragma once
// Random choices for the game, all drawn from the engine's one shared generator
// so that a seeded match replays exactly. Misuse (min above max, empty lists) is
// logged and answered with a safe value rather than thrown.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Random.h"

namespace Kelvash::Utils {

class RandUtils {
 public:
  /// Integer in [min, max - 1]; min when min == max. min > max logs and returns min.
  static int Range(int min, int max);
  /// Float in [min, max], both ends included. min > max logs and returns min.
  static float Range(float min, float max);
  /// min plus a random whole number of steps, staying below max (min when
  /// max == min). max < min logs and returns min; step <= 0 logs and falls
  /// back to Range(min, max).
  static int Range(int min, int max, int step);
  /// true or false with equal chance.
  static bool RangeBoolValue();

  /// A uniformly chosen element. A missing or empty list logs and returns a
  /// value-initialised T (null for pointers and handles, empty for strings).
  template <class T>
  static T GetRandomObject(std::span<const T> items) {
    if (items.empty()) {
      LogEmptyList();
      return T{};
    }
    if (items.size() == 1) return items[0];
    return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
  }
  template <class T>
  static T GetRandomObject(const std::vector<T>& items) {
    return GetRandomObject(std::span<const T>(items));
  }
  template <class T>
  static T GetRandomObject(const std::vector<T>* items) {
    return items ? GetRandomObject(std::span<const T>(*items)) : GetRandomObject(std::span<const T>());
  }

  /// values[0] + ... + values[lastIndex], stopping early at the end of the list.
  static float SumValues(const std::vector<float>& values, int lastIndex);

  /// weights[i] belongs to values[i]. All weights about zero: a uniform choice.
  /// Otherwise r is drawn in [0, total] and the first value whose running
  /// weight reaches r wins.
  template <class T>
  static T GetRandomValueWithWeight(const std::vector<T>& values, const std::vector<float>& weights) {
    if (values.empty()) return GetRandomObject(values);
    const float total = SumValues(weights, static_cast<int>(weights.size()) - 1);
    if (IsAboutZero(total)) return values[static_cast<size_t>(Range(0, static_cast<int>(values.size())))];
    const float r = Range(0.0f, total);
    float running = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i < weights.size()) running += weights[i];
      if (running >= r) return values[i];
    }
    // Only reachable through rounding when r lands on the total itself.
    return values.back();
  }

 private:
  static void LogEmptyList();
  static bool IsAboutZero(float value);
};

}  // namespace Kelvash::Utils
