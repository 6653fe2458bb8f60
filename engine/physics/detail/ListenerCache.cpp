#include "engine/physics/detail/ListenerCache.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ICollisionListener.h"

namespace engine::detail {

void ListenerCache::Collect(const GameObject& object, std::vector<ListenerEntry>& out) {
  for (const auto& c : object.Components())
    if (auto* l = dynamic_cast<ICollisionListener*>(c.get())) out.push_back({l, c.get(), c->GetInstanceID()});
}

void ListenerCache::AppendTo(const GameObject& object, std::vector<ListenerEntry>& out) {
  if (_version != object.ComponentsVersion()) {
    _entries.clear();
    Collect(object, _entries);
    _version = object.ComponentsVersion();
  }
  out.insert(out.end(), _entries.begin(), _entries.end());
}

}  // namespace engine::detail
