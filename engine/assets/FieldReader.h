#pragma once
// Reads one component's fields from its JSON node. Missing fields keep the
// component's defaults; a field of the wrong kind stops the load with a
// ContentError naming the file and the field's JSON path.
//
// Vectors are arrays ([x, y, z]); colours are "#rrggbb", "#rrggbbaa" or [r, g, b, a]
// in 0..1; rotations are Euler angles in degrees; references are object paths
// inside the same file ("Body/LeftHand"), resolved after the whole tree is built.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Prefab;
using PrefabPtr = std::shared_ptr<const Prefab>;

/// How a JSON value becomes a field of type T; false when it has the wrong kind.
template <class T, class = void>
struct FieldValue;

#define KELVASH_FIELD_VALUE(Type, ExpectedText)                     \
  template <>                                                       \
  struct FieldValue<Type> {                                         \
    static bool Parse(const nlohmann::json& v, Type& out);          \
    static const char* Expected() { return ExpectedText; }          \
  }
KELVASH_FIELD_VALUE(bool, "true or false");
KELVASH_FIELD_VALUE(int, "an integer");
KELVASH_FIELD_VALUE(unsigned, "a non-negative integer");
KELVASH_FIELD_VALUE(int64_t, "an integer");
KELVASH_FIELD_VALUE(float, "a number");
KELVASH_FIELD_VALUE(double, "a number");
KELVASH_FIELD_VALUE(std::string, "a string");
KELVASH_FIELD_VALUE(Vec2, "an array of 2 numbers");
KELVASH_FIELD_VALUE(Vec3, "an array of 3 numbers");
KELVASH_FIELD_VALUE(Vec4, "a colour (\"#rrggbb\" or [r, g, b, a])");
KELVASH_FIELD_VALUE(Quat, "Euler angles in degrees [x, y, z]");
#undef KELVASH_FIELD_VALUE

template <class T>
struct FieldValue<std::vector<T>> {
  static bool Parse(const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!FieldValue<T>::Parse(v[i], items[i])) return false;
    out = std::move(items);
    return true;
  }
  static const char* Expected() { return "an array"; }
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& node, std::string jsonPath, LoadContext& context);

  const nlohmann::json& Node() const { return _node; }
  const std::string& JsonPath() const { return _jsonPath; }
  LoadContext& Context() const { return _context; }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  /// Reads `key` into `out` if present; returns whether it was present.
  template <class T>
  bool Read(std::string_view key, T& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (!FieldValue<T>::Parse(*v, out)) Fail(key, std::string("expected ") + FieldValue<T>::Expected());
    return true;
  }
  template <class T>
  void Require(std::string_view key, T& out) const {
    if (!Read(key, out)) Fail(key, "is required");
  }
  template <class E>
  bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (v->is_string())
      for (const auto& [name, value] : names)
        if (name == v->get_ref<const std::string&>()) {
          out = value;
          return true;
        }
    std::string choices;
    for (const auto& [name, value] : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
    Fail(key, "expected one of: " + choices);
  }

  /// A reference to an object in the same file, or to a component of type T on it.
  template <class T>
  void ReadRef(std::string_view key, T*& out) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_string()) Fail(key, "expected an object path");
    T** target = &out;
    DeferRef(key, v->get<std::string>(), [target](GameObject& g) { return AssignRef<T>(g, *target); });
  }
  template <class T>
  void ReadRef(std::string_view key, Ref<T>& out) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_string()) Fail(key, "expected an object path");
    Ref<T>* target = &out;
    DeferRef(key, v->get<std::string>(), [target](GameObject& g) {
      T* p = nullptr;
      if (!AssignRef<T>(g, p)) return false;
      *target = Ref<T>(p);
      return true;
    });
  }
  template <class T>
  void ReadRefs(std::string_view key, std::vector<T*>& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) Fail(key, "expected an array of object paths");
    out.assign(v->size(), nullptr);
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_string()) Fail(key, "expected an array of object paths");
      T** target = &out[i];
      DeferRef(std::string(key) + "/" + std::to_string(i), (*v)[i].get<std::string>(),
               [target](GameObject& g) { return AssignRef<T>(g, *target); });
    }
  }

  /// A prefab by content name ("items/Glove") or path.
  void ReadPrefab(std::string_view key, PrefabPtr& out) const;
  void ReadPrefabs(std::string_view key, std::vector<PrefabPtr>& out) const;

  /// A nested object field; fails if it is present but not an object.
  FieldReader Child(std::string_view key) const;
  /// Each element of an array of objects.
  template <class F>
  void ForEach(std::string_view key, F&& fn) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) Fail(key, "expected an array");
    for (size_t i = 0; i < v->size(); ++i)
      fn(FieldReader((*v)[i], _jsonPath + "/" + std::string(key) + "/" + std::to_string(i), _context));
  }

  [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void DeferRef(std::string_view key, std::string path, std::function<bool(GameObject&)> assign) const;

  template <class T>
  static bool AssignRef(GameObject& g, T*& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
      out = &g;
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = &g.GetTransform();
    } else {
      out = g.GetComponent<T>();
    }
    return out != nullptr;
  }

  const nlohmann::json& _node;
  std::string _jsonPath;
  LoadContext& _context;
};

}  // namespace engine
