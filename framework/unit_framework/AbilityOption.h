#pragma once
// An option of an ability of type T: found under the ability's object, enabled
// by priority (Ability::EnableOption). It finds its ability as the nearest T on
// its own object or a parent when its object is created.
#include <any>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/lifetime_management/LifetimeType.h"
#include "framework/unit_framework/IAbilityOption.h"

namespace Torvane::UnitFramework {

template <class T>
class AbilityOption : public engine::Component, public IAbilityOption {
 public:
  T* Ability() const { return _ability; }
  int32_t EnablerPriority() const override { return _enablerPriority; }
  void SetEnablerPriority(int32_t priority) override { _enablerPriority = priority; }

  virtual void OptionInvoke(const std::vector<std::any>& parameters, std::vector<std::any>& returns) = 0;

 protected:
  void Awake() override {
    _ability = GetComponentInParent<T>();
    if (!_ability)
      throw std::runtime_error("Ability option " + LifetimeManagement::SimpleTypeName(typeid(*this)) +
                               " need be a children from " + LifetimeManagement::SimpleTypeName(typeid(T)));
  }

 private:
  T* _ability = nullptr;
  int32_t _enablerPriority = 0;
};

}  // namespace Torvane::UnitFramework
