/*
 * LifetimeTypeOf keeps one static descriptor per type, filled on the first call by
 * MakeLifetimeType from the names nested in T. AddInterface sorts each listed interface into
 * perceives, observes or interfaces. Links to other types are stored as function addresses and not
 * called, so building one descriptor does not build the next.
 */
#pragma once
// Builds a managed type's descriptor from its declaration, checking it at compile time.
#include <type_traits>

#include "framework/lifetime_management/ILifetime.h"
#include "framework/lifetime_management/LifetimeType.h"

namespace Torvane::LifetimeManagement {

template <class T>
std::unique_ptr<DelegateTreeBase> CreateTree(const LifetimeType& type);

namespace detail {

template <class I>
struct PerceiverOf : std::false_type {};
template <class X>
struct PerceiverOf<ILifetimePerceiver<X>> : std::true_type {
  using Type = X;
};
template <class I>
struct ObserverOf : std::false_type {};
template <class X>
struct ObserverOf<ILifetimeObserver<X>> : std::true_type {
  using Type = X;
};

template <class T, class I>
void AddInterface(LifetimeType& type) {
  static_assert(std::is_base_of_v<I, T>, "a class names an interface it does not implement");
  // The perceiver and observer tests come first, so such an interface is recorded by the type X it
  // names and not as an interface itself.
  if constexpr (PerceiverOf<I>::value) {
    type.perceives.push_back(&LifetimeTypeOf<typename PerceiverOf<I>::Type>);
  } else if constexpr (ObserverOf<I>::value) {
    using X = typename ObserverOf<I>::Type;
    // An observed type outside ILifetime is left out, since LifetimeTypeOf would not compile for
    // it.
    if constexpr (std::is_base_of_v<ILifetime, X>) type.observes.push_back(&LifetimeTypeOf<X>);
  } else if constexpr (std::is_base_of_v<ILifetime, I>) {
    type.interfaces.push_back(&LifetimeTypeOf<I>);
  }
}

template <class T, class... I>
void AddInterfaces(LifetimeType& type, TypeList<I...>) {
  (AddInterface<T, I>(type), ...);
}

template <class T>
LifetimeType MakeLifetimeType() {
  static_assert(std::is_base_of_v<ILifetime, T>, "only ILifetime types are managed");
  // A class that omits the macro inherits LifetimeSelf from its base, which then names the base
  // and fails here.
  static_assert(std::is_same_v<typename T::LifetimeSelf, T>,
                "declare this managed class's bases with TORVANE_LIFETIME_CLASS (or TORVANE_LIFETIME_INTERFACE)");
  LifetimeType type;
  type.info = &typeid(T);
  type.name = TypeName(typeid(T));
  type.isInterface = T::LifetimeIsInterface;
  using Base = typename T::LifetimeBase;
  // A void base leaves the link null, marking the top of a managed chain.
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the declared managed base is not a base of the class");
    static_assert(std::is_base_of_v<ILifetime, Base>, "the declared managed base is not managed");
    type.base = &LifetimeTypeOf<Base>;
  }
  AddInterfaces<T>(type, typename T::LifetimeInterfaces{});
  type.makeTree = &CreateTree<T>;
  return type;
}

}  // namespace detail

template <class T>
const LifetimeType& LifetimeTypeOf() {
  static const LifetimeType type = detail::MakeLifetimeType<T>();
  return type;
}

}  // namespace Torvane::LifetimeManagement

#include "framework/lifetime_management/DelegateTree.h"
