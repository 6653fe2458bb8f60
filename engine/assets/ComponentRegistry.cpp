/*
 * Keeps component entries in a map by type name: registering a name again replaces its entry, and
 * an unknown name yields null.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::RegisterCustom(std::string name, AddFn add, LoadFn load) {
  _entries[std::move(name)] = Entry{std::move(add), std::move(load)};
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace engine
