#pragma once
// The JSON form of save records. A record (or any sub-object of one) lists its
// persisted members once, in written order, with a static Members function:
//
//   struct SkinBonusOpen {
//     std::string SkinId;
//     float Progress = 0;
//     template <class Self, class Visit>
//     static void Members(Self& self, Visit&& visit) {
//       visit("SkinId", self.SkinId);
//       visit("Progress", self.Progress);
//     }
//   };
//
// Supported member types: bool, int32_t, float, double, std::string, DateTime,
// enums with a SaveEnumNames table (as map keys), std::vector<T>,
// std::optional<T> (null when empty), InsertionMap<std::string or enum, T> and
// nested objects with Members. Reading is as forgiving as the game's stored texts
// need and no more: members absent from the text keep their defaults, unknown
// members are ignored, a member name matches exactly or else ignoring case; a
// value of the wrong type or range throws SaveJsonError, which the record
// loader turns into its "Save Exception" message.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/save/DateTime.h"
#include "game/progression/save/InsertionMap.h"

namespace Kelvash::Save {

using Json = nlohmann::ordered_json;

class SaveJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One name of an enum's table; an enum E joins the save format by declaring
/// `std::span<const EnumName<E>> SaveEnumNames(E)` next to itself (found by ADL).
template <class E>
struct EnumName {
  E Value;
  std::string_view Name;
};

namespace SaveJson {

struct MemberProbe {
  template <class T>
  void operator()(std::string_view, T&) const {}
};

template <class T>
concept SaveObject = requires(T& t, MemberProbe probe) { T::Members(t, probe); };

template <class E>
concept SaveEnum = std::is_enum_v<E> && requires(E e) { SaveEnumNames(e); };

/// Writes `value` indented by two spaces with "\n" line breaks, or compact.
/// Never throws: bytes that are not UTF-8 are replaced.
std::string Dump(const Json& value, bool indented);

/// Parses a stored text keeping member order, in linear time. Null (and `error`
/// filled) for invalid JSON or a text past the size, value or depth caps
/// (StoredTextLimits); never throws.
std::optional<Json> ParseStored(std::string_view text, std::string* error = nullptr);

/// The member `name` of an object: exact match first, else ignoring ASCII case.
const Json* FindMember(const Json& object, std::string_view name);

[[noreturn]] void Fail(std::string_view what, const Json& got);

// --- scalars -------------------------------------------------------------

void Write(Json& out, bool value);
void Write(Json& out, int32_t value);
/// Written with the shortest decimal that reads back as the same float.
void Write(Json& out, float value);
void Write(Json& out, double value);
void Write(Json& out, const std::string& value);
void Write(Json& out, const DateTime& value);

void Read(const Json& in, bool& value);
void Read(const Json& in, int32_t& value);
void Read(const Json& in, float& value);
void Read(const Json& in, double& value);
/// null reads as the empty string.
void Read(const Json& in, std::string& value);
void Read(const Json& in, DateTime& value);

// --- enums as map keys ---------------------------------------------------

/// The member name, or the decimal value for a value outside the table.
template <SaveEnum E>
std::string EnumKey(E value) {
  for (const auto& entry : SaveEnumNames(value))
    if (entry.Value == value) return std::string(entry.Name);
  return std::to_string(static_cast<long long>(value));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool TryParseInt64(std::string_view text, int64_t& out);

/// A member name (exact, else ignoring case) or a decimal number.
template <SaveEnum E>
E ParseEnumKey(std::string_view key) {
  const auto names = SaveEnumNames(E{});
  for (const auto& entry : names)
    if (entry.Name == key) return entry.Value;
  for (const auto& entry : names)
    if (EqualsIgnoreCase(entry.Name, key)) return entry.Value;
  int64_t number = 0;
  using U = std::underlying_type_t<E>;
  if (TryParseInt64(key, number) && number >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
      number <= static_cast<int64_t>(std::numeric_limits<U>::max()))
    return static_cast<E>(static_cast<U>(number));
  throw SaveJsonError("Requested value '" + std::string(key) + "' was not found.");
}

template <class K>
std::string MapKey(const K& key) {
  if constexpr (std::is_same_v<K, std::string>)
    return key;
  else
    return EnumKey(key);
}
template <class K>
K ParseMapKey(const std::string& key) {
  if constexpr (std::is_same_v<K, std::string>)
    return key;
  else
    return ParseEnumKey<K>(key);
}

// --- containers and objects ----------------------------------------------

// Declared together first so that any nesting of them finds the others.
template <SaveObject T>
void Write(Json& out, const T& value);
template <SaveObject T>
void Read(const Json& in, T& value);
template <class T>
void Write(Json& out, const std::vector<T>& values);
template <class T>
void Read(const Json& in, std::vector<T>& values);
template <class T>
void Write(Json& out, const std::optional<T>& value);
template <class T>
void Read(const Json& in, std::optional<T>& value);
template <class K, class V>
void Write(Json& out, const InsertionMap<K, V>& map);
template <class K, class V>
void Read(const Json& in, InsertionMap<K, V>& map);

template <class T>
void Write(Json& out, const std::vector<T>& values) {
  out = Json::array();
  for (const auto& v : values) {
    Json item;
    Write(item, v);
    out.push_back(std::move(item));
  }
}
template <class T>
void Write(Json& out, const std::optional<T>& value) {
  if (value)
    Write(out, *value);
  else
    out = nullptr;
}
template <class K, class V>
void Write(Json& out, const InsertionMap<K, V>& map) {
  out = Json::object();
  for (const auto& [key, v] : map) {
    Json item;
    Write(item, v);
    // Keys are unique already; appending skips the object's linear look-up.
    out.get_ref<Json::object_t&>().emplace_back(MapKey(key), std::move(item));
  }
}
template <SaveObject T>
void Write(Json& out, const T& value) {
  out = Json::object();
  T::Members(value, [&out](std::string_view name, const auto& member) {
    Json item;
    Write(item, member);
    out[std::string(name)] = std::move(item);
  });
}

/// A null list reads as empty.
template <class T>
void Read(const Json& in, std::vector<T>& values) {
  values.clear();
  if (in.is_null()) return;
  if (!in.is_array()) Fail("an array", in);
  values.reserve(in.size());
  for (const auto& item : in) {
    T v{};
    Read(item, v);
    values.push_back(std::move(v));
  }
}
template <class T>
void Read(const Json& in, std::optional<T>& value) {
  if (in.is_null()) {
    value.reset();
    return;
  }
  T v{};
  Read(in, v);
  value = std::move(v);
}
/// A null map reads as empty; a key listed twice keeps its last value.
template <class K, class V>
void Read(const Json& in, InsertionMap<K, V>& map) {
  map.Clear();
  if (in.is_null()) return;
  if (!in.is_object()) Fail("an object", in);
  for (const auto& [key, item] : in.items()) {
    V v{};
    Read(item, v);
    map.Set(ParseMapKey<K>(key), std::move(v));
  }
}
/// Members absent from `in` keep the values `value` already has; a null object
/// leaves them all as they are.
template <SaveObject T>
void Read(const Json& in, T& value) {
  if (in.is_null()) return;
  if (!in.is_object()) Fail("an object", in);
  T::Members(value, [&in](std::string_view name, auto& member) {
    if (const Json* item = FindMember(in, name)) {
      try {
        Read(*item, member);
      } catch (const SaveJsonError& e) {
        throw SaveJsonError(std::string(name) + ": " + e.what());
      }
    }
  });
}

}  // namespace SaveJson
}  // namespace Kelvash::Save
