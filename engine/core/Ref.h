#pragma once
// A weak reference to an engine object: it remembers the object's id and reads as
// null once that object has been destroyed, so "if it still exists" is a real check.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _ptr(target), _id(target ? static_cast<const Object*>(target)->GetInstanceID() : 0) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  /// The target, or null if it was never set or has been destroyed.
  T* Get() const { return (_ptr && Object::IsAlive(_id)) ? _ptr : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing a destroyed or empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  int32_t Id() const { return _id; }
  void Reset() {
    _ptr = nullptr;
    _id = 0;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* _ptr = nullptr;
  int32_t _id = 0;
};

}  // namespace engine
