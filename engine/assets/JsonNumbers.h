#pragma once
// Range-checked reads of JSON numbers for every content reader. The JSON library
// converts silently (4294967302 read as an int is 6; 1e300 read as a float is
// infinity); these refuse instead, and the caller reports the field.
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine::JsonNumbers {

/// An integer in [lo, hi]; false for fractions, other kinds and out-of-range values.
bool ReadInteger(const nlohmann::json& v, int64_t lo, int64_t hi, int64_t& out);
/// Any finite number (integers included).
bool ReadFinite(const nlohmann::json& v, double& out);
/// A finite number that also fits a float.
bool ReadFloat(const nlohmann::json& v, float& out);

template <class Int>
bool Read(const nlohmann::json& v, Int& out) {
  int64_t value = 0;
  if (!ReadInteger(v, static_cast<int64_t>(std::numeric_limits<Int>::min()),
                   static_cast<int64_t>(std::numeric_limits<Int>::max()), value))
    return false;
  out = static_cast<Int>(value);
  return true;
}

}  // namespace engine::JsonNumbers
