/*
 * Keeps one type's own instances and reads them joined with those of its sublists. Adding and
 * removing touch only the own cache, then announce the change here and on each superlist. Count
 * and At do not recurse, so a list must be linked directly to every list below it.
 */
#include "framework/lifetime_management/LifetimeList.h"
#include "framework/lifetime_management/ILifetime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace Torvane::LifetimeManagement {

int LifetimeListBase::Count() const {
  size_t n = _cache.size();
  for (const LifetimeListBase* sub : _sublists) n += sub->_cache.size();
  return static_cast<int>(n);
}

ILifetime* LifetimeListBase::At(int index) const {
  if (index >= 0) {
    // With 3 own entries and sublists of 1 and 2, index 4 becomes 1, then 0, and gives the second
    // sublist's first entry.
    size_t i = static_cast<size_t>(index);
    if (i < _cache.size()) return _cache[i];
    i -= _cache.size();
    for (const LifetimeListBase* sub : _sublists) {
      if (i < sub->_cache.size()) return sub->_cache[i];
      i -= sub->_cache.size();
    }
  }
  throw std::out_of_range("Index " + std::to_string(index) + " is out of range of the live list of " + _type.name);
}

void LifetimeListBase::Append(ILifetime* instance) {
  _cache.push_back(instance);
  Announce(true, instance, static_cast<int>(_cache.size()) - 1);
}

bool LifetimeListBase::RemoveSwapBack(ILifetime* instance) {
  auto it = std::find(_cache.begin(), _cache.end(), instance);
  if (it == _cache.end()) return false;
  int index = static_cast<int>(it - _cache.begin());
  *it = _cache.back();
  _cache.pop_back();
  // The index is the one the instance had: removing A from [A, B, C] leaves [C, B] and announces
  // 0, where C now stands.
  Announce(false, instance, index);
  return true;
}

void LifetimeListBase::AddSublist(LifetimeListBase& sublist) {
  if (&sublist == this || std::find(_sublists.begin(), _sublists.end(), &sublist) != _sublists.end()) return;
  _sublists.push_back(&sublist);
  sublist._superlists.push_back(this);
}

void LifetimeListBase::Announce(bool added, ILifetime* instance, int index) {
  // A failing listener must not leave the registry half way through an event.
  try {
    (added ? ItemAdded : ItemRemoved).Invoke(*this, instance, index);
    for (LifetimeListBase* super : _superlists)
      (added ? super->ItemAdded : super->ItemRemoved).Invoke(*this, instance, index);
  } catch (...) {
    engine::Log::CurrentException();
  }
}

}  // namespace Torvane::LifetimeManagement
