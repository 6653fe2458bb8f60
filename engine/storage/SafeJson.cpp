/*
 * Turns JSON text into a value and reads typed members out of it, reporting failure through return
 * values. ParseUntrusted measures the text with NestingDepth and hands it to nlohmann's parser
 * only if it is shallow enough. The TryGet functions share FindMember for the lookup, test the
 * stored type before converting, and assign the output last, so a default the caller put there
 * survives a failed read. Both integer readers go through ReadInteger, which holds the range
 * rules.
 */
#include "engine/storage/SafeJson.h"

#include <cmath>
#include <limits>

namespace engine::SafeJson {

using nlohmann::json;

// Counts open brackets and keeps the peak. The two kinds are not told apart, so [{]} gives 2;
// judging the grammar is left to the parser.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash covers just the next character: an escaped quote does not end the string, so
      // brackets after it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        break;
      case ']':
      case '}':
        // Stopping at zero keeps stray closers from hiding later openers: ]][ gives 1.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

std::optional<json> ParseUntrusted(std::string_view text, int maxDepth, std::string* error) {
  // The scan runs before the parser so that a hostile text costs no allocation.
  const int depth = NestingDepth(text);
  if (depth > maxDepth) {
    if (error) *error = "JSON nested " + std::to_string(depth) + " levels deep (limit " + std::to_string(maxDepth) + ")";
    return std::nullopt;
  }
  try {
    return json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  } catch (...) {
    if (error) *error = "JSON parse failed";
  }
  return std::nullopt;
}

// The result points into the given object, so it must not be used after that member is changed or
// destroyed.
const json* FindMember(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

namespace {

template <typename Int>
bool ReadInteger(const json* value, Int& out) {
  if (!value) return false;
  constexpr auto lo = std::numeric_limits<Int>::min();
  constexpr auto hi = std::numeric_limits<Int>::max();
  // Unsigned has to be tried first, since is_number_integer is also true for unsigned values and
  // 2^64-1 read as int64_t would become -1. For int32_t, 3000000000 is refused here.
  if (value->is_number_unsigned()) {
    const uint64_t v = value->get<uint64_t>();
    if (v > static_cast<uint64_t>(hi)) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value->is_number_integer()) {
    const int64_t v = value->get<int64_t>();
    if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value->is_number_float()) {
    const double v = value->get<double>();
    // hi + 1 is a power of two, exact as a double; compare before converting
    // (converting an out-of-range double to an integer is undefined).
    const double upper = static_cast<double>(hi) + 1.0;
    // For int32_t, 5.0 passes, 5.5 fails the floor test and 2147483648.0 equals upper, so it is
    // refused.
    if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(lo) || v >= upper) return false;
    out = static_cast<Int>(v);
    return true;
  }
  return false;
}

}  // namespace

bool TryGetInt32(const json& object, std::string_view key, int32_t& out) {
  return ReadInteger(FindMember(object, key), out);
}

bool TryGetInt64(const json& object, std::string_view key, int64_t& out) {
  return ReadInteger(FindMember(object, key), out);
}

bool TryGetDouble(const json& object, std::string_view key, double& out) {
  const json* value = FindMember(object, key);
  // Integers count as numbers too: a stored 3 reads as 3.0.
  if (!value || !value->is_number()) return false;
  const double v = value->get<double>();
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool TryGetString(const json& object, std::string_view key, std::string& out) {
  const json* value = FindMember(object, key);
  if (!value || !value->is_string()) return false;
  // get_ref throws on a type mismatch, so the is_string test must come first.
  out = value->get_ref<const std::string&>();
  return true;
}

bool TryGetBool(const json& object, std::string_view key, bool& out) {
  const json* value = FindMember(object, key);
  if (!value || !value->is_boolean()) return false;
  out = value->get<bool>();
  return true;
}

}  // namespace engine::SafeJson
