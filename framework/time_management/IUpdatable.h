#pragma once
#include "framework/time_management/ISceneComponent.h"

namespace Torvane::TimeManagement {

class IUpdatable : public virtual ISceneComponent {
 public:
  /// Called once per rendered frame.
  virtual void OnUpdate() = 0;
};

}  // namespace Torvane::TimeManagement
