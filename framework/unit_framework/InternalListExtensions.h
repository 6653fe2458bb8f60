#pragma once
// List helpers used across the framework: identity by engine instance id, and
// constant-time removal that moves the last item into the gap (order not kept).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace Torvane::UnitFramework::InternalListExtensions {

template <class T>
bool ContainsByID(const std::vector<T*>& list, const engine::Object* object) {
  if (!object) return false;
  const int32_t id = object->GetInstanceID();
  return std::any_of(list.begin(), list.end(), [id](const T* item) { return item && item->GetInstanceID() == id; });
}

/// Removes the first item with the object's id, keeping the order of the rest.
template <class T>
bool RemoveByID(std::vector<T*>& list, const engine::Object* object) {
  if (!object) return false;
  const int32_t id = object->GetInstanceID();
  auto it = std::find_if(list.begin(), list.end(), [id](const T* item) { return item && item->GetInstanceID() == id; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <class T>
void RemoveAtSwapBack(std::vector<T>& list, size_t index) {
  if (index + 1 != list.size()) list[index] = std::move(list.back());
  list.pop_back();
}

/// Removes the first item equal to `item` by moving the last one into its place.
template <class T, class V>
bool RemoveAndSwapBack(std::vector<T>& list, const V& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  RemoveAtSwapBack(list, static_cast<size_t>(it - list.begin()));
  return true;
}

}  // namespace Torvane::UnitFramework::InternalListExtensions
