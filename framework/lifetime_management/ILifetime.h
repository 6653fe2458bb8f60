#pragma once
// An object whose initialization and disposal the lifetime registry tracks.
//
// Every managed type declares its managed bases once, inside the class:
//
//   class MovementAbility : public Ability<CharacterUnit>, public IGroundChecked, public IUpdatable {
//     TORVANE_LIFETIME_CLASS(MovementAbility, Ability<CharacterUnit>, IGroundChecked, IUpdatable)
//     ...
//   class IGroundChecked : public virtual ILifetime {
//     TORVANE_LIFETIME_INTERFACE(IGroundChecked)
//
// The second argument of the class form is the managed base class (void for none);
// the rest name the interfaces. Interfaces that are ILifetimePerceiver<X> make the
// class perceive X on its own from its initialization; ILifetimeObserver<X> marks
// it as an observer of X; unmanaged interfaces may be listed and are ignored.
// Managed interfaces derive from ILifetime (and from each other) virtually. The
// macros leave the class in a public section.
#include "framework/lifetime_management/LifetimeType.h"

namespace Torvane::LifetimeManagement {

class ILifetime {
 public:
  using LifetimeSelf = ILifetime;
  using LifetimeBase = void;
  using LifetimeInterfaces = TypeList<>;
  static constexpr bool LifetimeIsInterface = true;

  virtual ~ILifetime() = default;
  virtual bool IsLifetimeInitialized() const = 0;
  /// The descriptor of the object's exact class (written by TORVANE_LIFETIME_CLASS).
  virtual const LifetimeType& GetLifetimeType() const = 0;
};

}  // namespace Torvane::LifetimeManagement

#define TORVANE_LIFETIME_CLASS(Self, Base, ...)                                            \
 public:                                                                                   \
  using LifetimeSelf = Self;                                                               \
  using LifetimeBase = Base;                                                               \
  using LifetimeInterfaces = ::Torvane::LifetimeManagement::TypeList<__VA_ARGS__>;         \
  static constexpr bool LifetimeIsInterface = false;                                       \
  const ::Torvane::LifetimeManagement::LifetimeType& GetLifetimeType() const override {    \
    return ::Torvane::LifetimeManagement::LifetimeTypeOf<Self>();                          \
  }

#define TORVANE_LIFETIME_INTERFACE(Self, ...)                                              \
 public:                                                                                   \
  using LifetimeSelf = Self;                                                               \
  using LifetimeBase = void;                                                               \
  using LifetimeInterfaces = ::Torvane::LifetimeManagement::TypeList<__VA_ARGS__>;         \
  static constexpr bool LifetimeIsInterface = true;

#include "framework/lifetime_management/LifetimeTypeOf.h"
