#pragma once
// Components of one kind that are switched on, in the order they were switched on:
// the last one shown is the one on top (modal panels, back buttons).
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ShownOrder {
 public:
  static const std::vector<T*>& All() { return List(); }
  static void Add(T* item) {
    auto& list = List();
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  static void Remove(T* item) { std::erase(List(), item); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
