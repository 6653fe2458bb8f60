#pragma once
// A multicast event of delegates. Invoking calls the subscribers present when the
// invocation began, in subscription order; subscribing or unsubscribing during an
// invocation takes effect from the next one. Exceptions propagate to the caller.
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  void Add(const Handler& handler) {
    _handlers.push_back(handler);
    // The snapshot grows with the subscriptions, not later inside an Invoke.
    _snapshot.reserve(_handlers.capacity());
  }
  /// Removes the last subscription equal to `handler`; false if there is none.
  bool Remove(const Handler& handler) {
    for (size_t i = _handlers.size(); i-- > 0;)
      if (_handlers[i] == handler) {
        _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  bool Contains(const Handler& handler) const {
    return std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end();
  }
  void Clear() { _handlers.clear(); }
  /// Room for `count` subscribers, so that subscribing later allocates nothing.
  void Reserve(size_t count) {
    _handlers.reserve(count);
    _snapshot.reserve(_handlers.capacity());
  }
  size_t Count() const { return _handlers.size(); }
  bool Empty() const { return _handlers.empty(); }

  template <auto Method, class T>
  void Add(T* target) { Add(Handler::template Bind<Method>(target)); }
  template <auto Method, class T>
  bool Remove(T* target) { return Remove(Handler::template Bind<Method>(target)); }

  Event& operator+=(const Handler& h) {
    Add(h);
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }

  void Invoke(Args... args) {
    if (_handlers.empty()) return;
    // Invoke from a snapshot; the outermost invocation reuses one buffer so that a
    // steady-state invoke does not allocate.
    if (_depth == 0) {
      _snapshot.assign(_handlers.begin(), _handlers.end());
      ++_depth;
      struct Leave { int& d; ~Leave() { --d; } } leave{_depth};
      for (size_t i = 0; i < _snapshot.size(); ++i) _snapshot[i](args...);
    } else {
      std::vector<Handler> local(_handlers);
      for (const Handler& h : local) h(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  std::vector<Handler> _handlers;
  std::vector<Handler> _snapshot;
  int _depth = 0;
};

}  // namespace engine
