#pragma once
// A widget's listener list (button clicks, drop-down values): add, remove, remove
// all, and invoke. Listeners are engine Delegates, so an equal one can be removed.
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  void AddListener(const Listener& listener) { _event.Add(listener); }
  template <auto Method, class T>
  void AddListener(T* target) { _event.template Add<Method>(target); }
  /// Removes one subscription equal to `listener`; false if there was none.
  bool RemoveListener(const Listener& listener) { return _event.Remove(listener); }
  template <auto Method, class T>
  bool RemoveListener(T* target) { return _event.template Remove<Method>(target); }
  void RemoveAllListeners() { _event.Clear(); }
  size_t ListenerCount() const { return _event.Count(); }
  void Invoke(Args... args) { _event.Invoke(args...); }

 private:
  Event<Args...> _event;
};

}  // namespace engine
