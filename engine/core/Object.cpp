#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {

namespace {
struct LiveTable {
  LiveTable() { objects.reserve(4096); }
  std::unordered_map<int32_t, Object*> objects;
  int32_t nextId = 1;
};
LiveTable& Table() {
  static LiveTable table;
  return table;
}
}  // namespace

Object::Object(std::string name) : _name(std::move(name)) {
  LiveTable& t = Table();
  _instanceId = t.nextId++;
  t.objects.emplace(_instanceId, this);
}

Object::~Object() { Table().objects.erase(_instanceId); }

bool Object::IsAlive(int32_t instanceId) { return instanceId != 0 && Table().objects.count(instanceId) != 0; }

Object* Object::FindById(int32_t instanceId) {
  auto& objects = Table().objects;
  auto it = objects.find(instanceId);
  return it == objects.end() ? nullptr : it->second;
}

size_t Object::LiveCount() { return Table().objects.size(); }

}  // namespace engine
