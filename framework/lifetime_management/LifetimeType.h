#pragma once
// What the registry knows about a managed type: its name, its managed base class,
// the managed interfaces it implements and the types it perceives or observes.
// C++ has no reflection, so every managed class states these once, next to the
// class, with TORVANE_LIFETIME_CLASS / TORVANE_LIFETIME_INTERFACE (ILifetime.h);
// the registry builds its trees from these descriptors the first time a type is met.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Torvane::LifetimeManagement {

class ILifetime;
class DelegateTreeBase;
template <class T>
class DelegateTree;
template <class T>
class ILifetimePerceiver;
template <class T>
class ILifetimeObserver;

/// The list of managed bases named in a declaration.
template <class... T>
struct TypeList {};

struct LifetimeType {
  // Links are getters, resolved when the trees are built, so that a type may
  // perceive itself or its own base without a static-initialisation cycle.
  using Getter = const LifetimeType& (*)();
  using TreeFactory = std::unique_ptr<DelegateTreeBase> (*)(const LifetimeType&);

  const std::type_info* info = nullptr;
  std::string name;
  bool isInterface = false;
  Getter base = nullptr;
  std::vector<Getter> interfaces;
  std::vector<Getter> perceives;
  std::vector<Getter> observes;
  TreeFactory makeTree = nullptr;
};

/// The descriptor of a managed type (defined in LifetimeTypeOf.h).
template <class T>
const LifetimeType& LifetimeTypeOf();

/// "Kelvash::Character::MovementAbility" for a type.
std::string TypeName(const std::type_info& info);
/// The last name of a type without its namespaces ("MovementAbility").
std::string SimpleTypeName(const std::type_info& info);

}  // namespace Torvane::LifetimeManagement
