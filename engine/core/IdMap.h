#pragma once
// A map from engine instance ids (non-zero 32-bit integers) to small values, in
// one flat array: open addressing with linear probing and backward-shift erase,
// so no node is allocated per entry and no tombstones pile up. The array doubles
// when it is half full and never shrinks, so a map that has once held N entries
// holds N again without allocating. Iteration order is unspecified.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class V>
class IdMap {
 public:
  explicit IdMap(size_t capacity = 16) { Rehash(RoundUp(capacity * 2)); }

  size_t Size() const { return _size; }
  bool Empty() const { return _size == 0; }

  /// The value stored for `id`, or null.
  V* Find(int32_t id) {
    if (id == 0) return nullptr;
    for (size_t i = Home(id);; i = Next(i)) {
      Slot& s = _slots[i];
      if (s.id == id) return &s.value;
      if (s.id == 0) return nullptr;
    }
  }
  const V* Find(int32_t id) const { return const_cast<IdMap*>(this)->Find(id); }
  bool Contains(int32_t id) const { return Find(id) != nullptr; }

  /// Stores `value` for `id` (replacing an earlier one). Id 0 is refused.
  void Set(int32_t id, V value) {
    if (id == 0) return;
    if (V* existing = Find(id)) {
      *existing = std::move(value);
      return;
    }
    if ((_size + 1) * 2 > _slots.size()) Rehash(_slots.size() * 2);
    size_t i = Home(id);
    while (_slots[i].id != 0) i = Next(i);
    _slots[i] = Slot{id, std::move(value)};
    ++_size;
  }

  /// Removes `id`; false when it was not there.
  bool Erase(int32_t id) {
    if (id == 0) return false;
    size_t i = Home(id);
    while (_slots[i].id != id) {
      if (_slots[i].id == 0) return false;
      i = Next(i);
    }
    // Shift back the entries of the run after the gap that may not stay past it.
    for (size_t j = Next(i);; j = Next(j)) {
      Slot& s = _slots[j];
      if (s.id == 0) break;
      const size_t home = Home(s.id);
      // s may fill the gap at i unless its home lies cyclically in (i, j].
      const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      _slots[i] = std::move(s);
      i = j;
    }
    _slots[i] = Slot{};
    --_size;
    return true;
  }

  /// Room for `count` entries, so that storing that many allocates nothing.
  void Reserve(size_t count) {
    if (count * 2 > _slots.size()) Rehash(RoundUp(count * 2));
  }

  void Clear() {
    for (Slot& s : _slots) s = Slot{};
    _size = 0;
  }

 private:
  struct Slot {
    int32_t id = 0;
    V value{};
  };

  static size_t RoundUp(size_t n) {
    size_t p = 8;
    while (p < n) p *= 2;
    return p;
  }
  size_t Home(int32_t id) const {
    // Fibonacci hashing spreads consecutive ids over the table.
    uint32_t h = static_cast<uint32_t>(id) * 2654435769u;
    h ^= h >> 15;
    return static_cast<size_t>(h) & (_slots.size() - 1);
  }
  size_t Next(size_t i) const { return (i + 1) & (_slots.size() - 1); }

  void Rehash(size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(_slots);
    _size = 0;
    for (Slot& s : old)
      if (s.id != 0) Set(s.id, std::move(s.value));
  }

  std::vector<Slot> _slots;
  size_t _size = 0;
};

}  // namespace engine
