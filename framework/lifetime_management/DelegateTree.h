/*
 * Keeps the listeners of one managed type and calls them when the registry reports an instance.
 * DelegateTreeBase is the face without T that the registry stores and links; DelegateTree<T> casts
 * each ILifetime back to T and does the calling. Listeners who register late can be replayed the
 * live list, and those who leave can be told of a disposal, so both see balanced events. Observers
 * and per-instance callbacks stay in maps keyed by the instance's address until InvokeDestroyed
 * drops them.
 */
#pragma once
// One managed type's share of the registry: its live list, its perceivers, the
// observers of each of its instances, and type-level and per-instance callbacks.
// The registry (Lifetime) links the trees (base class, interfaces, automatic
// perception) and drives the dispatch order; a tree only knows how to call its own
// listeners. Every call out is guarded: an exception is logged and the rest go on.
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/lifetime_management/ILifetime.h"
#include "framework/lifetime_management/ILifetimeObserver.h"
#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "framework/lifetime_management/LifetimeList.h"

namespace Torvane::LifetimeManagement {

namespace detail {
// Runs the call and swallows whatever it throws, so a loop over listeners carries on with the next
// one.
template <class F>
void Guarded(const engine::Object* context, F&& call) {
  try {
    call();
  } catch (...) {
    // Must stay inside the catch block, where the exception being handled can still be reached.
    engine::Log::CurrentException(context);
  }
}
/// The engine object behind a managed instance, for log context (null if none).
const engine::Object* ContextOf(const ILifetime* instance);
}  // namespace detail

// Copying is deleted because trees refer to each other by address and one tree stands for one
// type.
class DelegateTreeBase {
 public:
  explicit DelegateTreeBase(const LifetimeType& type) : _type(type) {}
  virtual ~DelegateTreeBase() = default;
  DelegateTreeBase(const DelegateTreeBase&) = delete;
  DelegateTreeBase& operator=(const DelegateTreeBase&) = delete;

  const LifetimeType& Type() const { return _type; }
  DelegateTreeBase* Parent() const { return _parent; }
  const std::vector<DelegateTreeBase*>& Interfaces() const { return _interfaces; }
  const std::vector<DelegateTreeBase*>& AutoPerceive() const { return _autoPerceive; }
  const std::vector<DelegateTreeBase*>& ObservableInstancesTrees() const { return _observableInstancesTrees; }

  virtual LifetimeListBase& ListBase() = 0;
  /// Observers of the instance, its per-instance callback, then the perceivers.
  virtual void InvokeInitializedSilent(ILifetime* instance) = 0;
  // The type-level callbacks have calls of their own, apart from observers and perceivers, so that
  // the registry can choose the order between them.
  virtual void InvokeTypeInitialized(ILifetime* instance) = 0;
  virtual void InvokeObserversDisposed(ILifetime* instance) = 0;
  virtual void InvokePerceiversDisposed(ILifetime* instance) = 0;
  virtual void InvokeTypeDisposed(ILifetime* instance) = 0;
  /// Forgets the instance's observers and per-instance callbacks.
  virtual void InvokeDestroyed(ILifetime* instance) = 0;
  /// Automatic perception: `object` is an ILifetimePerceiver of this tree's type.
  virtual bool AddPerceiver(ILifetime* object) = 0;
  // The reverse of automatic perception: the object also hears OnDisposed for the instances still
  // live.
  virtual bool RemovePerceiver(ILifetime* object) = 0;
  /// Stops `observer` following any instance of this type.
  virtual void RemoveObserver(ILifetime* observer) = 0;

 private:
  // Lifetime fills in the links below while it builds a tree; everyone else reads them through the
  // accessors.
  friend class Lifetime;
  // Held by reference, so the descriptor must outlive the tree.
  const LifetimeType& _type;
  // Null when the type declares no managed base. The links are plain pointers; the registry owns
  // the trees.
  DelegateTreeBase* _parent = nullptr;
  // Already flattened: it includes the interfaces of the base classes and of other interfaces, so
  // dispatch need not search further.
  std::vector<DelegateTreeBase*> _interfaces;
  std::vector<DelegateTreeBase*> _autoPerceive;
  // Trees of the types this type observes, from which a disposed instance is withdrawn as an
  // observer.
  std::vector<DelegateTreeBase*> _observableInstancesTrees;
};

template <class T>
class DelegateTree final : public DelegateTreeBase {
 public:
  using Callback = engine::Delegate<void(T*)>;

  explicit DelegateTree(const LifetimeType& type) : DelegateTreeBase(type), _list(type) {}

  LifetimeList<T>& List() { return _list; }
  LifetimeListBase& ListBase() override { return _list; }
  const std::vector<ILifetimePerceiver<T>*>& Perceivers() const { return _perceivers; }

  /// Adds a perceiver once; a new one hears of every live instance at once.
  bool AddPerceiver(ILifetimePerceiver<T>* perceiver) {
    for (auto* p : _perceivers)
      if (p == perceiver) return false;
    // Registered before the replay, so adding the same perceiver again from its own OnInitialized
    // returns false instead of replaying twice.
    _perceivers.push_back(perceiver);
    // Count() is read again on each pass, because a callback may change the live list.
    for (int i = 0; i < _list.Count(); ++i) {
      T* instance = _list[i];
      detail::Guarded(detail::ContextOf(instance), [&] { perceiver->OnInitialized(instance); });
    }
    return true;
  }
  /// Removes it (swap-back); a removed one hears of every live instance's disposal.
  bool RemovePerceiver(ILifetimePerceiver<T>* perceiver) {
    for (size_t i = 0; i < _perceivers.size(); ++i) {
      if (_perceivers[i] != perceiver) continue;
      // Order is not kept: removing B from {A, B, C, D} leaves {A, D, C}. For the last element
      // this is a self-assignment followed by the pop.
      _perceivers[i] = _perceivers.back();
      _perceivers.pop_back();
      for (int k = 0; k < _list.Count(); ++k) {
        T* instance = _list[k];
        detail::Guarded(detail::ContextOf(instance), [&] { perceiver->OnDisposed(instance); });
      }
      return true;
    }
    return false;
  }
  bool AddPerceiver(ILifetime* object) override {
    // A cross-cast from the managed object to its perceiver side; it gives null, and so false,
    // when the object does not perceive T.
    auto* perceiver = dynamic_cast<ILifetimePerceiver<T>*>(object);
    return perceiver && AddPerceiver(perceiver);
  }
  bool RemovePerceiver(ILifetime* object) override {
    auto* perceiver = dynamic_cast<ILifetimePerceiver<T>*>(object);
    return perceiver && RemovePerceiver(perceiver);
  }

  // Follows one instance. With forceCachedEvents an observer who comes after the initialization is
  // told of it at once; otherwise it hears of the next event.
  void AddObserver(T* instance, ILifetimeObserver<T>* observer, bool forceCachedEvents) {
    // operator[] creates the empty list for an instance's first observer.
    auto& list = _observers[AsKey(instance)];
    for (auto* o : list)
      if (o == observer) return;
    list.push_back(observer);
    if (forceCachedEvents && instance->IsLifetimeInitialized())
      detail::Guarded(detail::ContextOf(instance), [&] { observer->OnInitialized(instance); });
  }
  void RemoveObserver(T* instance, ILifetimeObserver<T>* observer, bool forceCachedEvents) {
    auto it = _observers.find(AsKey(instance));
    if (it == _observers.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] != observer) continue;
      // Erased before the callback, and the list is not touched after it, so OnDisposed may change
      // the observer map. Unlike perceivers, the remaining observers keep their order.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      if (forceCachedEvents && instance->IsLifetimeInitialized())
        detail::Guarded(detail::ContextOf(instance), [&] { observer->OnDisposed(instance); });
      return;
    }
  }
  // Used when the observer itself is disposed: it is taken out of every instance's list and gets
  // no OnDisposed calls.
  void RemoveObserver(ILifetime* object) override {
    auto* observer = dynamic_cast<ILifetimeObserver<T>*>(object);
    if (!observer) return;
    for (auto& [instance, list] : _observers) std::erase(list, observer);
  }

  // Either delegate may be empty and is then skipped. The replay calls the delegate passed in, not
  // the stored event, so earlier subscribers do not hear of live instances again.
  void AddCallbacks(const Callback& initialized, const Callback& disposed, bool useCached) {
    if (initialized) _initialized.Add(initialized);
    if (disposed) _disposed.Add(disposed);
    if (useCached && initialized) ForEachLive([&](T* instance) { initialized(instance); });
  }
  void RemoveCallbacks(const Callback& initialized, const Callback& disposed, bool forceDisposed) {
    if (initialized) _initialized.Remove(initialized);
    if (disposed) _disposed.Remove(disposed);
    // Lets a leaving subscriber clean up for each live instance, although none of them is being
    // disposed.
    if (forceDisposed && disposed) ForEachLive([&](T* instance) { disposed(instance); });
  }
  void AddInstanceCallback(bool initialized, T* instance, const Callback& callback) {
    (initialized ? _instanceInitialized : _instanceDisposed)[AsKey(instance)].Add(callback);
  }
  void RemoveInstanceCallback(bool initialized, T* instance, const Callback& callback) {
    auto& map = initialized ? _instanceInitialized : _instanceDisposed;
    // Uses find rather than operator[] so that removing an unknown callback leaves no empty event
    // behind.
    if (auto it = map.find(AsKey(instance)); it != map.end()) it->second.Remove(callback);
  }

  void InvokeInitializedSilent(ILifetime* object) override {
    // ILifetime is a virtual base, from which static_cast cannot go down, so the cast has to be
    // dynamic.
    T* instance = dynamic_cast<T*>(object);
    ForEachObserver(object, [&](ILifetimeObserver<T>* o) { o->OnInitialized(instance); });
    InvokeInstance(_instanceInitialized, object, instance);
    // Re-read after every call: a perceiver added meanwhile is called as well.
    for (size_t i = 0; i < _perceivers.size(); ++i) {
      ILifetimePerceiver<T>* p = _perceivers[i];
      detail::Guarded(detail::ContextOf(object), [&] { p->OnInitialized(instance); });
    }
  }
  void InvokeTypeInitialized(ILifetime* object) override {
    T* instance = dynamic_cast<T*>(object);
    detail::Guarded(detail::ContextOf(object), [&] { _initialized.Invoke(instance); });
  }
  // Covers both kinds of per-instance listener, the observers first and then the instance's
  // disposed callbacks.
  void InvokeObserversDisposed(ILifetime* object) override {
    T* instance = dynamic_cast<T*>(object);
    ForEachObserver(object, [&](ILifetimeObserver<T>* o) { o->OnDisposed(instance); });
    InvokeInstance(_instanceDisposed, object, instance);
  }
  void InvokePerceiversDisposed(ILifetime* object) override {
    T* instance = dynamic_cast<T*>(object);
    for (size_t i = 0; i < _perceivers.size(); ++i) {
      ILifetimePerceiver<T>* p = _perceivers[i];
      detail::Guarded(detail::ContextOf(object), [&] { p->OnDisposed(instance); });
    }
  }
  void InvokeTypeDisposed(ILifetime* object) override {
    T* instance = dynamic_cast<T*>(object);
    detail::Guarded(detail::ContextOf(object), [&] { _disposed.Invoke(instance); });
  }
  // Erasing a missing key does nothing, so this also suits instances nobody followed.
  void InvokeDestroyed(ILifetime* object) override {
    _observers.erase(object);
    _instanceInitialized.erase(object);
    _instanceDisposed.erase(object);
  }

 private:
  // Managed interfaces derive from ILifetime virtually, so an object has one ILifetime part and
  // the same key in each tree, even where its T pointers differ.
  static const ILifetime* AsKey(T* instance) { return static_cast<const ILifetime*>(instance); }

  // Calls a function for each live instance, each under its own guard, so one failing call does
  // not end the replay.
  template <class F>
  void ForEachLive(F&& call) {
    for (int i = 0; i < _list.Count(); ++i) {
      T* instance = _list[i];
      detail::Guarded(detail::ContextOf(instance), [&] { call(instance); });
    }
  }
  template <class F>
  void ForEachObserver(const ILifetime* object, F&& call) {
    // Looked up again after every call: an observer may remove itself or others.
    for (size_t i = 0;; ++i) {
      auto it = _observers.find(object);
      // Ends at the end of the list, or at once if a callback has removed the instance's whole
      // entry.
      if (it == _observers.end() || i >= it->second.size()) return;
      ILifetimeObserver<T>* o = it->second[i];
      detail::Guarded(detail::ContextOf(object), [&] { call(o); });
    }
  }
  void InvokeInstance(std::unordered_map<const ILifetime*, engine::Event<T*>>& map, const ILifetime* object,
                      T* instance) {
    auto it = map.find(object);
    if (it == map.end() || it->second.Empty()) return;
    detail::Guarded(detail::ContextOf(object), [&] { it->second.Invoke(instance); });
  }

  LifetimeList<T> _list;
  std::vector<ILifetimePerceiver<T>*> _perceivers;
  // Keys are addresses and do not keep the instance alive; InvokeDestroyed has to clear them
  // before the address is reused.
  std::unordered_map<const ILifetime*, std::vector<ILifetimeObserver<T>*>> _observers;
  engine::Event<T*> _initialized;
  engine::Event<T*> _disposed;
  std::unordered_map<const ILifetime*, engine::Event<T*>> _instanceInitialized;
  std::unordered_map<const ILifetime*, engine::Event<T*>> _instanceDisposed;
};

// Hides T behind the base pointer, so the registry can create and own trees for types it does not
// know.
template <class T>
std::unique_ptr<DelegateTreeBase> CreateTree(const LifetimeType& type) {
  return std::make_unique<DelegateTree<T>>(type);
}

}  // namespace Torvane::LifetimeManagement
