#pragma once
// Component types that content files may name: "type" → how to add one to an
// object and how to read its fields.
//
//   registry.Register<Rotator>("Rotator", [](Rotator& r, const FieldReader& f) {
//     f.Read("degreesPerSecond", r.speed);
//   });
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class FieldReader;

class ComponentRegistry {
 public:
  using AddFn = std::function<Component&(GameObject&)>;
  using LoadFn = std::function<void(Component&, const FieldReader&)>;

  struct Entry {
    AddFn add;
    LoadFn load;
  };

  /// Registers T under `name`; `load` may be empty for components without fields.
  template <class T>
  void Register(std::string name, std::function<void(T&, const FieldReader&)> load = {}) {
    Entry entry;
    entry.add = [](GameObject& g) -> Component& { return g.AddComponent<T>(); };
    if (load) entry.load = [load](Component& c, const FieldReader& f) { load(static_cast<T&>(c), f); };
    _entries[std::move(name)] = std::move(entry);
  }
  /// Registers a type whose component needs constructor arguments or custom set-up.
  void RegisterCustom(std::string name, AddFn add, LoadFn load);

  const Entry* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
