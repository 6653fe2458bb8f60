#pragma once
// Parses a stored text into an order-keeping JSON value in time linear in its size.
// The JSON library's own order-keeping parse looks every new member up by a linear
// scan of its object (quadratic in the member count); this one keeps a hash index
// per open object. Limits are checked before and while parsing, so a hostile text
// costs at most its capped size: bytes, values and nesting.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kelvash::Save {

struct StoredTextLimits {
  /// 4 MiB: eight times what the size check already calls an error.
  size_t MaxBytes = 4u << 20;
  /// Values of any kind (members, items, scalars) in one text.
  size_t MaxValues = 200'000;
  int MaxDepth = 64;
};

/// The parsed value, or null with `error` (if given) saying why in one line.
/// A member listed twice keeps its first place and its last value. Never throws.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, const StoredTextLimits& limits,
                                                       std::string* error = nullptr);

}  // namespace Kelvash::Save
