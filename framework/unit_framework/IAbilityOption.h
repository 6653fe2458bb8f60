#pragma once
#include <cstdint>

namespace Torvane::UnitFramework {

/// A sub-component of an ability chosen by priority; 0 means not enabled.
class IAbilityOption {
 public:
  virtual ~IAbilityOption() = default;
  virtual int32_t EnablerPriority() const = 0;
  virtual void SetEnablerPriority(int32_t priority) = 0;
};

}  // namespace Torvane::UnitFramework
