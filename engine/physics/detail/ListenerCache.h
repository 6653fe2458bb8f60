#pragma once
// The components of one object that listen for contacts, found once and kept
// until the object's component list changes. Finding them takes a dynamic_cast
// per component, and every cast that fails walks the component's whole class
// tree comparing type names (libstdc++ compares type_info by strcmp), which was
// most of the cost of handing out a step's contacts.
#include <cstdint>
#include <vector>

namespace engine {
class Component;
class GameObject;
class ICollisionListener;
}  // namespace engine

namespace engine::detail {

struct ListenerEntry {
  ICollisionListener* listener;
  Component* component;
  int32_t id;
};

class ListenerCache {
 public:
  /// Appends `object`'s listeners, in component order (destroyed and switched-off
  /// ones included: whether each may hear is decided at the call), to `out`.
  void AppendTo(const GameObject& object, std::vector<ListenerEntry>& out);

  /// The same without a cache, for an object that has none.
  static void Collect(const GameObject& object, std::vector<ListenerEntry>& out);

 private:
  uint64_t _version = 0;  // the object's ComponentsVersion the list was built at; 0: never
  std::vector<ListenerEntry> _entries;
};

}  // namespace engine::detail
