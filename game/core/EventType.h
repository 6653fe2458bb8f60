#pragma once
// The class object of an event record: what the bus keys subscriptions by when
// the class is only known at run time (alias sends, sends "by type").
//
//   const EventType& t = EventType::Of<Kelvash::Level::GameEndEvent>();
//   bus.Send(t, record);
//
// There is one EventType per record class for the whole program.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "game/core/EventRecord.h"

template <class T>
concept EventRecordClass = std::derived_from<T, EventRecord> && !std::is_const_v<T>;

class EventType {
 public:
  template <EventRecordClass T>
  static const EventType& Of() {
    static const EventType type(Tag<T>{});
    return type;
  }

  std::type_index Id() const { return _id; }
  /// Readable class name, e.g. "Kelvash::Level::GameEndEvent".
  const std::string& Name() const { return _name; }

  /// Whether records of this class can be made without arguments.
  bool HasDefaultConstructor() const { return _create != nullptr; }
  /// A fresh record made with the argument-less constructor; throws
  /// std::invalid_argument if the class has none.
  std::unique_ptr<EventRecord> Create() const;

  /// True when `other` is this class or derives from it publicly.
  bool IsAssignableFrom(const EventType& other) const;

  friend bool operator==(const EventType& a, const EventType& b) { return a._id == b._id; }

 private:
  template <class T>
  struct Tag {};

  template <class T>
  explicit EventType(Tag<T>)
      : _id(typeid(T)), _name(Demangle(typeid(T).name())), _throwPointer(&ThrowPointer<T>),
        _catchesPointer(&CatchesPointer<T>) {
    if constexpr (std::is_default_constructible_v<T>)
      _create = []() -> std::unique_ptr<EventRecord> { return std::make_unique<T>(); };
  }

  // There is no run-time "is B a base of D" over type ids in C++, but the
  // exception machinery's handler matching is exactly that test. It is only
  // used by alias sends, which are rare.
  template <class T>
  [[noreturn]] static void ThrowPointer() { throw static_cast<const T*>(nullptr); }
  template <class T>
  static bool CatchesPointer(void (*thrower)()) {
    try {
      thrower();
    } catch (const T*) {
      return true;
    } catch (...) {
      return false;
    }
    return false;
  }

  static std::string Demangle(const char* name);

  std::type_index _id;
  std::string _name;
  void (*_throwPointer)();
  bool (*_catchesPointer)(void (*)());
  std::unique_ptr<EventRecord> (*_create)() = nullptr;
};
