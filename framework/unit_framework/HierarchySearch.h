#pragma once
// Components on an object and its switched-on descendants, judged by each
// object's own active flag. Awake of a root runs before the engine has marked its
// children active in the hierarchy, yet a unit constructed there must already see
// the abilities on its children, as it will once the activation completes.
#include <vector>

#include "engine/core/GameObject.h"

namespace Torvane::UnitFramework {

template <class T>
void GetComponentsInActiveChildren(const engine::GameObject& object, std::vector<T*>& out) {
  if (!object.ActiveSelf()) return;
  object.GetComponents<T>(out);
  for (size_t i = 0; i < object.ChildCount(); ++i) GetComponentsInActiveChildren(*object.Child(i), out);
}

}  // namespace Torvane::UnitFramework
