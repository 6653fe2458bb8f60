#pragma once
// The call form the game uses to switch its own updates on and off:
//   void OnActivated() override { EnableUpdates(this); }
//   void OnDeactivated() override { DisableUpdates(this); }
// Each forwards to the matching TimeManager registration and does nothing else.
#include "framework/time_management/IFixedUpdatable.h"
#include "framework/time_management/ILateUpdatable.h"
#include "framework/time_management/IUpdatable.h"

namespace Torvane::TimeManagement {

void EnableUpdates(IUpdatable* updatable);
void DisableUpdates(IUpdatable* updatable);
void EnableLateUpdates(ILateUpdatable* updatable);
void DisableLateUpdates(ILateUpdatable* updatable);
void EnableFixedUpdates(IFixedUpdatable* updatable);
void DisableFixedUpdates(IFixedUpdatable* updatable);

}  // namespace Torvane::TimeManagement
