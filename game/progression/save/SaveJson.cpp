/*
 * Turns scalar values into JSON and back, and holds the text helpers that the header's templates
 * for objects, lists and maps rely on. Each Read checks the JSON kind, and the range where the
 * target is narrower; a mismatch goes through Fail, whose exception gathers member names on its
 * way up through the object reader. Floats and dates are converted before they are written, the
 * other scalars are stored directly.
 */
#include "game/progression/save/SaveJson.h"

#include <charconv>
#include <cstdlib>

#include "game/progression/save/OrderedJsonParser.h"

namespace Kelvash::Save::SaveJson {

std::string Dump(const Json& value, bool indented) {
  try {
    return value.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
  } catch (...) {
    // Only an allocation failure can get here; an empty text reads back as "nothing stored".
    return {};
  }
}

std::optional<Json> ParseStored(std::string_view text, std::string* error) {
  // Capped and linear: a stored text is outside input once it is on disk.
  return ParseOrderedJson(text, StoredTextLimits{}, error);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool TryParseInt64(std::string_view text, int64_t& out) {
  // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "12" gives 12, while "12x" stops at the x and is refused
  // although out already holds 12. Use out only after a true result.
  return ec == std::errc() && end == text.data() + text.size();
}

const Json* FindMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  // An exact match anywhere beats an earlier one that differs in case: SkinId looked up in
  // {"skinid":1,"SkinId":2} gives 2. The pointer aims into object and is valid only as long as
  // that is.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it.key() == name) return &it.value();
  for (auto it = object.begin(); it != object.end(); ++it)
    if (EqualsIgnoreCase(it.key(), name)) return &it.value();
  return nullptr;
}

void Fail(std::string_view what, const Json& got) {
  // At most 64 bytes of the value are quoted, which keeps the message short when a large object
  // turns up in place of a scalar.
  throw SaveJsonError("expected " + std::string(what) + ", got " + std::string(got.type_name()) + " " +
                      Dump(got, false).substr(0, 64));
}

void Write(Json& out, bool value) { out = value; }
void Write(Json& out, int32_t value) { out = value; }
void Write(Json& out, float value) {
  if (!std::isfinite(value)) {
    out = static_cast<double>(value);
    return;
  }
  char buffer[32];
  // Widening 0.1f directly would store 0.10000000149011612. Going through the shortest float text
  // stores the double 0.1 instead, which is written as 0.1 and narrows back to the same float.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out = ec == std::errc() ? std::strtod(std::string(buffer, end).c_str(), nullptr) : static_cast<double>(value);
}
void Write(Json& out, double value) { out = value; }
void Write(Json& out, const std::string& value) { out = value; }
void Write(Json& out, const DateTime& value) { out = DateTimeText::Format(value); }

void Read(const Json& in, bool& value) {
  if (!in.is_boolean()) Fail("a bool", in);
  value = in.get<bool>();
}

void Read(const Json& in, int32_t& value) {
  if (in.is_number_integer() || in.is_number_unsigned()) {
    // is_number_integer is true for unsigned values too, hence the split: a number above the
    // int64_t range is compared as unsigned and cannot wrap into a small one.
    if (in.is_number_unsigned()) {
      const auto v = in.get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        value = static_cast<int32_t>(v);
        return;
      }
    } else {
      const auto v = in.get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        value = static_cast<int32_t>(v);
        return;
      }
    }
    Fail("a 32-bit integer", in);
  }
  if (in.is_number_float()) {
    const double v = in.get<double>();
    // A float is taken only if it is whole and in range: 5.0 reads as 5, while 5.5 and 3e9 fail.
    if (std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max()) {
      value = static_cast<int32_t>(v);
      return;
    }
  }
  Fail("a 32-bit integer", in);
}

void Read(const Json& in, double& value) {
  if (!in.is_number()) Fail("a number", in);
  value = in.get<double>();
}

void Read(const Json& in, float& value) {
  double v = 0;
  Read(in, v);
  // A finite number such as 1e39 lies beyond the largest float, about 3.4e38, and has no float to
  // narrow to.
  if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) Fail("a float", in);
  value = static_cast<float>(v);
}

void Read(const Json& in, std::string& value) {
  if (in.is_null()) {
    value.clear();
    return;
  }
  if (!in.is_string()) Fail("a string", in);
  value = in.get<std::string>();
}

void Read(const Json& in, DateTime& value) {
  if (!in.is_string()) Fail("a date-time text", in);
  if (!DateTimeText::TryParse(in.get_ref<const std::string&>(), value)) Fail("a date-time text", in);
}

}  // namespace Kelvash::Save::SaveJson
