#pragma once
// The last few answers of GetComponent<T> on one object, kept until its component
// list changes. A look-up by type walks the components with dynamic_cast (or a
// type_info compare), and libstdc++ compares type names with strcmp whenever the
// two type_info objects differ, so each component passed over costs a few string
// compares; game code asks the same objects for the same types every frame.
//
// No allocation: a handful of slots, reused round robin, so a new object or type
// in the middle of a fight costs nothing but the walk it would have made anyway.
#include <cstdint>

namespace engine {

/// One address per component type T, used as its key.
template <class T>
inline constexpr char kComponentLookupKey = 0;

class ComponentLookup {
 public:
  /// True, with the answer in `out` (null included), when `key` was looked up at `version`.
  bool Find(const void* key, uint64_t version, void*& out) const {
    if (_version != version) return false;
    for (const Slot& s : _slots)
      if (s.key == key) {
        out = s.value;
        return true;
      }
    return false;
  }

  void Store(const void* key, uint64_t version, void* value) {
    if (_version != version) {
      for (Slot& s : _slots) s = {};
      _version = version;
    }
    _slots[_next] = {key, value};
    _next = static_cast<uint8_t>((_next + 1) % kSlots);
  }

 private:
  static constexpr int kSlots = 4;
  struct Slot {
    const void* key = nullptr;
    void* value = nullptr;
  };
  Slot _slots[kSlots];
  uint64_t _version = 0;  // the object's ComponentsVersion the slots belong to
  uint8_t _next = 0;
};

}  // namespace engine
