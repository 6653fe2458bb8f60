#pragma once
#include "framework/time_management/ISceneComponent.h"

namespace Torvane::TimeManagement {

class ILateUpdatable : public virtual ISceneComponent {
 public:
  /// Called once per frame, after every frame update.
  virtual void OnLateUpdate() = 0;
};

}  // namespace Torvane::TimeManagement
