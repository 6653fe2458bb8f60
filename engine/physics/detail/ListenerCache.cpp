#include "engine/physics/detail/ListenerCache.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ICollisionListener.h"

namespace engine::detail {

void ListenerCache::Collect(const GameObject& object, std::vector<ListenerEntry>& out) {
  for (const auto& c : object.Components())
    if (auto* l = dynamic_cast<ICollisionListener*>(c.get())) out.push_back({l, c.get(), c->GetInstanceID()});
}

void ListenerCache::Rebuild(const GameObject& object) {
  // Room for more listeners than any object has, from the first rebuild on, so that
  // an object met for the first time mid-fight allocates nothing here.
  static std::vector<ListenerEntry> found = [] {
    std::vector<ListenerEntry> room;
    room.reserve(32);
    return room;
  }();
  found.clear();
  Collect(object, found);
  _count = static_cast<uint32_t>(found.size());
  _more.clear();
  for (uint32_t i = 0; i < _count; ++i) {
    if (i < kInline)
      _inline[i] = found[i];
    else
      _more.push_back(found[i]);
  }
  _version = object.ComponentsVersion();
}

}  // namespace engine::detail
