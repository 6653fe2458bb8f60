#pragma once
// The components of one object that listen for contacts, found once and kept
// until the object's component list changes. Finding them takes a dynamic_cast
// per component, and every cast that fails walks the component's whole class
// tree comparing type names (libstdc++ compares type_info by strcmp), which was
// most of the cost of handing out a step's contacts.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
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
  void AppendTo(const GameObject& object, std::vector<ListenerEntry>& out) {
    if (_version != object.ComponentsVersion()) Rebuild(object);
    for (uint32_t i = 0; i < _count && i < kInline; ++i) out.push_back(_inline[i]);
    for (const ListenerEntry& e : _more) out.push_back(e);
  }

  /// The same without a cache, for an object that has none.
  static void Collect(const GameObject& object, std::vector<ListenerEntry>& out);

 private:
  // Most objects have one or two listeners: they sit in the record itself, which
  // the contact's hand-out has just read, instead of behind one more pointer.
  static constexpr uint32_t kInline = 2;

  void Rebuild(const GameObject& object);

  uint64_t _version = 0;  // the object's ComponentsVersion the list was built at; 0: never
  uint32_t _count = 0;
  ListenerEntry _inline[kInline]{};
  std::vector<ListenerEntry> _more;  // those past the inline ones
};

}  // namespace engine::detail
