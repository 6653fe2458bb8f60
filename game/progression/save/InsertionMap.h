#pragma once
// A map that keeps its keys in insertion order, for the records' maps whose
// written order must survive a load and a write unchanged (worn skins, clock
// references, the envelope). A hash index keeps look-ups constant, so loading a
// stored map of n keys is linear however many keys a damaged text holds.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kelvash::Save {

template <class K, class V>
class InsertionMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = typename std::vector<Entry>::iterator;

  const V* Find(const K& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  V* Find(const K& key) {
    return const_cast<V*>(static_cast<const InsertionMap&>(*this).Find(key));
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }

  /// Replaces the value of an existing key in place, else appends the key.
  void Set(const K& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      _index.emplace(key, _entries.size());
      _entries.emplace_back(key, std::move(value));
    }
  }
  /// Removes the key (the others keep their order); false if it was absent.
  bool Remove(const K& key) {
    auto found = _index.find(key);
    if (found == _index.end()) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(found->second));
    _index.clear();
    for (size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
    return true;
  }
  void Clear() {
    _entries.clear();
    _index.clear();
  }

  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }

  friend bool operator==(const InsertionMap& a, const InsertionMap& b) { return a._entries == b._entries; }

 private:
  std::vector<Entry> _entries;
  std::unordered_map<K, size_t> _index;
};

}  // namespace Kelvash::Save
