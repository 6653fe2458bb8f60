#include "engine/core/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {

// The live-object table: a slot array indexed by the low bits of the id, whose high
// bits are the slot's generation. An id is given only to a free slot, so looking
// one up is an index and a compare, and making or deleting an object allocates
// nothing (the array doubles, rarely, when it becomes half full). Ids still grow
// with creation and are never given twice in a run: an id whose slot is taken by
// a live object is skipped.
class LiveTable {
 public:
  LiveTable() : _slots(kInitialSlots), _mask(kInitialSlots - 1) {}

  int32_t Add(Object* object) {
    if ((_live + 1) * 2 > _slots.size()) Grow();
    for (;;) {
      const int32_t id = _nextId++;
      Slot& slot = _slots[static_cast<size_t>(id) & _mask];
      if (slot.id != 0) continue;
      slot = {id, object};
      ++_live;
      return id;
    }
  }

  void Remove(int32_t id) {
    Slot& slot = _slots[static_cast<size_t>(id) & _mask];
    if (slot.id != id) return;
    slot = {};
    --_live;
  }

  Object* Find(int32_t id) const {
    if (id <= 0) return nullptr;
    const Slot& slot = _slots[static_cast<size_t>(id) & _mask];
    return slot.id == id ? slot.object : nullptr;
  }

  size_t Live() const { return _live; }

 private:
  struct Slot {
    int32_t id = 0;  // 0: free
    Object* object = nullptr;
  };
  static constexpr size_t kInitialSlots = 16384;  // a 20-fighter match fits without growing

  // Live ids differ in their low bits under the old mask, so they differ under
  // the wider one too: every object keeps a slot of its own.
  void Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    _mask = _slots.size() - 1;
    for (const Slot& s : old)
      if (s.id != 0) _slots[static_cast<size_t>(s.id) & _mask] = s;
  }

  std::vector<Slot> _slots;
  size_t _mask;
  size_t _live = 0;
  int32_t _nextId = 1;
};

LiveTable& Table() {
  static LiveTable table;
  return table;
}

}  // namespace

Object::Object(std::string name) : _name(std::move(name)) { _instanceId = Table().Add(this); }

Object::~Object() { Table().Remove(_instanceId); }

bool Object::IsAlive(int32_t instanceId) { return Table().Find(instanceId) != nullptr; }

Object* Object::FindById(int32_t instanceId) { return Table().Find(instanceId); }

size_t Object::LiveCount() { return Table().Live(); }

}  // namespace engine
