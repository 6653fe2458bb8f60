#pragma once
// An ordered list of registered objects keyed by their instance ids, with
// swap-back removal. Walking it by index while it changes is defined: an entry
// appended during a walk is reached in the same walk; removing entry i moves the
// last entry into slot i, so a walk that has passed slot i skips that entry.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Torvane::TimeManagement {

template <class T>
class SceneComponentsList {
 public:
  SceneComponentsList() {
    _instances.reserve(64);
    _ids.reserve(64);
  }

  int Count() const { return static_cast<int>(_ids.size()); }
  T* operator[](int index) const { return _instances[static_cast<size_t>(index)]; }
  int32_t IdAt(int index) const { return _ids[static_cast<size_t>(index)]; }

  void Add(T* value) {
    _instances.push_back(value);
    _ids.push_back(value->GetInstanceID());
  }

  bool AddUnique(T* value) {
    if (Contains(value)) return false;
    Add(value);
    return true;
  }

  bool Contains(const T* value) const { return IndexOf(value->GetInstanceID()) >= 0; }

  bool RemoveSwapBack(const T* value) {
    int index = IndexOf(value->GetInstanceID());
    if (index < 0) return false;
    size_t i = static_cast<size_t>(index);
    size_t last = _ids.size() - 1;
    if (i != last) {
      _ids[i] = _ids[last];
      _instances[i] = _instances[last];
    }
    _ids.pop_back();
    _instances.pop_back();
    return true;
  }

  void Clear() {
    _ids.clear();
    _instances.clear();
  }

 private:
  int IndexOf(int32_t id) const {
    for (size_t i = 0; i < _ids.size(); ++i)
      if (_ids[i] == id) return static_cast<int>(i);
    return -1;
  }

  std::vector<T*> _instances;
  std::vector<int32_t> _ids;
};

}  // namespace Torvane::TimeManagement
