#pragma once
// The game's typed publish/subscribe bus. Subscriptions are keyed by the exact
// record class; each has a phase, and a phase whose handler returned false ends
// the delivery after that phase.
//
//   bus.Subscribe<Kelvash::Level::GameEndEvent, &LevelTotals::OnGameEnd>(this);
//   bus.Send(Kelvash::Level::GameEndEvent(true, 1));
//   bus.Unsubscribe<Kelvash::Level::GameEndEvent, &LevelTotals::OnGameEnd>(this);
//
// Rules:
// - A callback (same target, same method) can be subscribed to a class once;
//   a second time throws std::invalid_argument "Already subscription <callback>".
// - A send delivers to the handlers present when it began; handlers added or
//   removed meanwhile take effect from the next send. A send with no subscriber
//   changes allocates nothing.
// - A handler that throws is logged; the next handler still runs.
// - Base classes are not consulted: subscribers of a base class do not hear a
//   record sent as its subclass.
// Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/EventRecord.h"
#include "game/core/EventType.h"
#include "game/core/SubscribeTypeEnum.h"

namespace event_manager_detail {
template <class R, class T>
struct CallbackOf {
  using Type = engine::Delegate<R(const T&)>;
};
template <class R>
struct CallbackOf<R, void> {
  using Type = engine::Delegate<R()>;
};
}  // namespace event_manager_detail

class EventManager {
 public:
  /// One subscription: a phase and the callback it wraps.
  class EventHandler {
   public:
    explicit EventHandler(SubscribeTypeEnum subscribeType) : _subscribeType(subscribeType) {}
    virtual ~EventHandler() = default;

    SubscribeTypeEnum SubscribeType() const { return _subscribeType; }

    /// The subscribed callback (an engine::Delegate) and its exact type.
    virtual const void* Handler() const = 0;
    virtual const std::type_info& HandlerType() const = 0;
    virtual std::string HandlerText() const = 0;
    /// Calls the callback; false asks the bus to stop after the current phase.
    /// A record of another class than the handler's throws std::bad_cast.
    virtual bool Invoke(const EventRecord& arg) const = 0;

    template <class Callback>
    bool Wraps(const Callback& callback) const {
      return HandlerType() == typeid(Callback) && *static_cast<const Callback*>(Handler()) == callback;
    }
    virtual bool SameCallback(const EventHandler& other) const = 0;

   private:
    SubscribeTypeEnum _subscribeType;
  };

  /// R is void (an action, always "go on") or bool; T is the record class, or
  /// void for a callback without arguments.
  template <class R, class T>
  class DelegateHandler final : public EventHandler {
   public:
    using Callback = typename event_manager_detail::CallbackOf<R, T>::Type;

    DelegateHandler(Callback callback, SubscribeTypeEnum subscribeType)
        : EventHandler(subscribeType), _callback(std::move(callback)) {}

    const void* Handler() const override { return &_callback; }
    const std::type_info& HandlerType() const override { return typeid(Callback); }
    std::string HandlerText() const override { return _callback.ToString(); }
    bool SameCallback(const EventHandler& other) const override { return other.Wraps(_callback); }

    bool Invoke(const EventRecord& arg) const override {
      if constexpr (std::is_void_v<T>) {
        if constexpr (std::is_void_v<R>) {
          _callback();
          return true;
        } else {
          return _callback();
        }
      } else {
        // The exact class is the common case and skips the full cast.
        const T& record = typeid(arg) == typeid(T) ? static_cast<const T&>(arg) : dynamic_cast<const T&>(arg);
        if constexpr (std::is_void_v<R>) {
          _callback(record);
          return true;
        } else {
          return _callback(record);
        }
      }
    }

   private:
    Callback _callback;
  };

  template <class T = void>
  using ActionHandler = DelegateHandler<void, T>;
  template <class T = void>
  using FuncHandler = DelegateHandler<bool, T>;

  EventManager() = default;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // --- subscribing ---------------------------------------------------------

  template <EventRecordClass T>
  void Subscribe(const engine::Delegate<void(const T&)>& handler,
                 SubscribeTypeEnum subscribeType = SubscribeTypeEnum::Normal) {
    AddHandler(EventType::Of<T>(), std::make_shared<ActionHandler<T>>(handler, subscribeType));
  }
  template <EventRecordClass T>
  void Subscribe(const engine::Delegate<void()>& handler,
                 SubscribeTypeEnum subscribeType = SubscribeTypeEnum::Normal) {
    AddHandler(EventType::Of<T>(), std::make_shared<ActionHandler<>>(handler, subscribeType));
  }
  template <EventRecordClass T>
  void Subscribe(const engine::Delegate<bool(const T&)>& handler,
                 SubscribeTypeEnum subscribeType = SubscribeTypeEnum::Normal) {
    AddHandler(EventType::Of<T>(), std::make_shared<FuncHandler<T>>(handler, subscribeType));
  }
  template <EventRecordClass T>
  void Subscribe(const engine::Delegate<bool()>& handler,
                 SubscribeTypeEnum subscribeType = SubscribeTypeEnum::Normal) {
    AddHandler(EventType::Of<T>(), std::make_shared<FuncHandler<>>(handler, subscribeType));
  }
  /// Subscribes `(target->*Method)`, which takes `const T&` or nothing and
  /// returns void or bool.
  template <EventRecordClass T, auto Method, class Target>
  void Subscribe(Target* target, SubscribeTypeEnum subscribeType = SubscribeTypeEnum::Normal) {
    Subscribe<T>(Bind<T, Method>(target), subscribeType);
  }

  /// Removes the subscription of that callback to T; false if there was none.
  template <EventRecordClass T, class Callback>
  bool Unsubscribe(const Callback& handler) {
    return Unsubscribe(EventType::Of<T>(), handler);
  }
  template <EventRecordClass T, auto Method, class Target>
  bool Unsubscribe(Target* target) {
    return Unsubscribe<T>(Bind<T, Method>(target));
  }
  template <class Callback>
  bool Unsubscribe(const EventType& type, const Callback& handler) {
    return RemoveHandlers(type, [&handler](const EventHandler& h) { return h.Wraps(handler); });
  }

  /// The delegate the member forms above subscribe, for callers that keep it.
  template <EventRecordClass T, auto Method, class Target>
  static auto Bind(Target* target) {
    using M = decltype(Method);
    if constexpr (std::is_invocable_v<M, Target*, const T&>) {
      using R = std::invoke_result_t<M, Target*, const T&>;
      static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "bus handlers return void or bool");
      return engine::Delegate<R(const T&)>::template Bind<Method>(target);
    } else {
      using R = std::invoke_result_t<M, Target*>;
      static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "bus handlers return void or bool");
      return engine::Delegate<R()>::template Bind<Method>(target);
    }
  }

  // --- sending -------------------------------------------------------------

  template <EventRecordClass T>
  void Send(const T& arg) {
    Deliver(typeid(T), arg);
  }
  template <EventRecordClass T>
    requires std::is_default_constructible_v<T>
  void Send() {
    const T arg{};
    Deliver(typeid(T), arg);
  }
  /// Delivers a record made with the class's argument-less constructor.
  void Send(const EventType& type);
  /// Delivers `arg` to the subscribers of `type` (whatever arg's own class is).
  void Send(const EventType& type, const EventRecord& arg);
  /// Sends a fresh record of the alias's class; false if the alias is unknown.
  bool Send(std::string_view alias);
  /// Delivers `arg` to the alias's class; false if the alias is unknown; throws
  /// std::invalid_argument "Bad argument type" unless T is that class or derives from it.
  template <EventRecordClass T>
  bool Send(std::string_view alias, const T& arg) {
    return SendAlias(alias, EventType::Of<T>(), arg);
  }

  // --- aliases -------------------------------------------------------------

  void RegisterAlias(const EventType& type, const std::vector<std::string>& aliases);
  /// Removes each alias whatever class it names; returns how many were removed.
  int UnregisterAlias(const EventType& type, const std::vector<std::string>& aliases);
  /// The class an alias names, or null.
  const EventType* FindAlias(std::string_view alias) const;

  // --- service hooks -------------------------------------------------------

  void Initialize();
  void Dispose() {}

  /// Subscriptions of a class (0 when it has no entry) and classes with an entry.
  size_t HandlerCount(const EventType& type) const;
  size_t ClassCount() const { return _events.size(); }

 private:
  using HandlerList = std::vector<std::shared_ptr<const EventHandler>>;
  // Each class's list is replaced, never edited, when subscriptions change; a
  // send holds on to the list it started with, which is its snapshot.
  using SharedList = std::shared_ptr<const HandlerList>;

  void AddHandler(const EventType& type, std::shared_ptr<const EventHandler> handler);
  template <class Pred>
  bool RemoveHandlers(const EventType& type, Pred matches) {
    auto it = _events.find(type.Id());
    if (it == _events.end()) return false;
    auto remaining = std::make_shared<HandlerList>();
    remaining->reserve(it->second->size());
    for (const auto& h : *it->second)
      if (!matches(*h)) remaining->push_back(h);
    if (remaining->size() == it->second->size()) return false;
    if (remaining->empty())
      _events.erase(it);
    else
      it->second = std::move(remaining);
    return true;
  }
  void Deliver(std::type_index type, const EventRecord& arg);
  bool SendAlias(std::string_view alias, const EventType& argType, const EventRecord& arg);

  std::map<std::string, const EventType*, std::less<>> _aliases;
  // Per class: its handlers ordered by phase, then by subscription.
  std::unordered_map<std::type_index, SharedList> _events;
};
