#pragma once
// The live list of one managed type: its own instances (exact class), in order of
// initialization with swap-back removal, followed by the own instances of every
// managed type below it (subclasses, implementers), in the order those types were
// first met. Count and indexing walk that concatenation; nothing is copied.
#include <vector>

#include "engine/core/Event.h"
#include "framework/lifetime_management/LifetimeType.h"

namespace Torvane::LifetimeManagement {

class LifetimeListBase {
 public:
  explicit LifetimeListBase(const LifetimeType& type) : _type(type) {}
  virtual ~LifetimeListBase() = default;
  LifetimeListBase(const LifetimeListBase&) = delete;
  LifetimeListBase& operator=(const LifetimeListBase&) = delete;

  const LifetimeType& Type() const { return _type; }
  /// Own instances plus those of every type below.
  int Count() const;
  /// Throws std::out_of_range naming the type for an index past the end.
  ILifetime* At(int index) const;
  const std::vector<ILifetime*>& Own() const { return _cache; }
  const std::vector<LifetimeListBase*>& Sublists() const { return _sublists; }

  /// (list whose own instances changed, instance, its index there); raised for
  /// changes of this list and of every list below it.
  engine::Event<LifetimeListBase&, ILifetime*, int> ItemAdded;
  engine::Event<LifetimeListBase&, ILifetime*, int> ItemRemoved;

 private:
  friend class Lifetime;
  friend class DelegateTreeBase;

  void Append(ILifetime* instance);
  bool RemoveSwapBack(ILifetime* instance);
  void AddSublist(LifetimeListBase& sublist);
  void Announce(bool added, ILifetime* instance, int index);

  const LifetimeType& _type;
  std::vector<ILifetime*> _cache;
  std::vector<LifetimeListBase*> _sublists;
  std::vector<LifetimeListBase*> _superlists;
};

template <class T>
class LifetimeList final : public LifetimeListBase {
 public:
  using LifetimeListBase::LifetimeListBase;
  T* operator[](int index) const { return dynamic_cast<T*>(At(index)); }
};

}  // namespace Torvane::LifetimeManagement
