/*
 * Reads JSON numbers through range checks, writing `out` only on success.
 */
#include "engine/assets/JsonNumbers.h"

#include <cmath>

namespace engine::JsonNumbers {

bool ReadInteger(const nlohmann::json& v, int64_t lo, int64_t hi, int64_t& out) {
  int64_t value = 0;
  // is_number_integer is also true for unsigned values, so this test comes first. Anything above
  // the int64_t maximum is refused, as the cast would change its value.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    value = static_cast<int64_t>(u);
  } else if (v.is_number_integer()) {
    value = v.get<int64_t>();
  } else {
    return false;
  }
  if (value < lo || value > hi) return false;
  out = value;
  return true;
}

bool ReadFinite(const nlohmann::json& v, double& out) {
  if (!v.is_number()) return false;
  const double value = v.get<double>();
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ReadFloat(const nlohmann::json& v, float& out) {
  double value = 0;
  // The range is checked as a double, before narrowing: 1e300 is finite but refused here.
  if (!ReadFinite(v, value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace engine::JsonNumbers
