#pragma once
// Reading JSON that came from outside the program (stored save texts, answers of
// time services). Nothing here throws, however malformed the input:
// - ParseUntrusted rejects nesting deeper than a limit before building anything,
//   because copying or printing a very deep value recurses and can overflow the stack;
// - the TryGet helpers look members up with find (never operator[] on a missing
//   key) and check type and range, so a huge number never wraps into an int32.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::SafeJson {

/// Nesting limit for the game's own texts; its deepest record is about 4 levels.
inline constexpr int kDefaultMaxDepth = 64;

/// Deepest nesting of arrays/objects in `text` (strings and escapes respected);
/// a top-level scalar is 0, "[]" is 1. Scans only; the text need not be valid.
int NestingDepth(std::string_view text);

/// Parses `text` as one JSON value. Null on invalid JSON, trailing garbage, or
/// nesting deeper than `maxDepth`; `error` (if given) then says why in one line.
std::optional<nlohmann::json> ParseUntrusted(std::string_view text, int maxDepth = kDefaultMaxDepth,
                                             std::string* error = nullptr);

/// The member `key` of `object`, or null if `object` is not an object or lacks it.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key);

// Each helper returns true and writes `out` only when `object` is an object whose
// member `key` has the right type (and range); otherwise `out` is left unchanged.

/// Integers in [INT32_MIN, INT32_MAX]; also whole floating values in that range (5.0).
bool TryGetInt32(const nlohmann::json& object, std::string_view key, int32_t& out);
/// Integers that fit in int64_t; also whole floating values in that range.
bool TryGetInt64(const nlohmann::json& object, std::string_view key, int64_t& out);
/// Any finite number.
bool TryGetDouble(const nlohmann::json& object, std::string_view key, double& out);
bool TryGetString(const nlohmann::json& object, std::string_view key, std::string& out);
bool TryGetBool(const nlohmann::json& object, std::string_view key, bool& out);

}  // namespace engine::SafeJson
