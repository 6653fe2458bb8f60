#pragma once
// A small map that keeps its keys in insertion order, for the records' maps
// whose written order must survive a load and a write unchanged (worn skins,
// clock references). Look-ups are linear: these maps hold a handful of keys.
#include <algorithm>
#include <cstddef>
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
    auto it = std::find_if(_entries.begin(), _entries.end(), [&key](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
  }
  V* Find(const K& key) {
    return const_cast<V*>(static_cast<const InsertionMap&>(*this).Find(key));
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }

  /// Replaces the value of an existing key in place, else appends the key.
  void Set(const K& key, V value) {
    if (V* existing = Find(key))
      *existing = std::move(value);
    else
      _entries.emplace_back(key, std::move(value));
  }
  /// Removes the key (the others keep their order); false if it was absent.
  bool Remove(const K& key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&key](const Entry& e) { return e.first == key; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
  }
  void Clear() { _entries.clear(); }

  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }

  friend bool operator==(const InsertionMap&, const InsertionMap&) = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace Kelvash::Save
