#pragma once
#include "framework/time_management/ISceneComponent.h"

namespace Torvane::TimeManagement {

class IFixedUpdatable : public virtual ISceneComponent {
 public:
  /// Called once per physics step.
  virtual void OnFixedUpdate() = 0;
};

}  // namespace Torvane::TimeManagement
