#pragma once
// A prefab whose root carries an ability of class T: the template of a pool-copy
// ability (Unit::AddAbility(AbilityTemplate<T>)). Copies come from the object
// pool; the typed wrapper keeps it apart from a plain prefab, which is the
// template of an ability instantiated afresh (Unit::AddAbility<T>(PrefabPtr)).
#include "engine/assets/Prefab.h"

namespace Torvane::UnitFramework {

template <class T>
struct AbilityTemplate {
  engine::PrefabPtr prefab;
};

}  // namespace Torvane::UnitFramework
