/*
 * Free functions that hand an object to the scheduler's list for its kind of update.
 */
#include "framework/time_management/UpdatableExtensions.h"

#include "framework/time_management/TimeManager.h"

namespace Torvane::TimeManagement {

// Null is ignored, and the scheduler may be created by this call.
void EnableUpdates(IUpdatable* updatable) { TimeManager::AddUpdatable(updatable); }
// Removal creates no scheduler and does nothing for an unlisted object.
void DisableUpdates(IUpdatable* updatable) { TimeManager::RemoveUpdatable(updatable); }
void EnableLateUpdates(ILateUpdatable* updatable) { TimeManager::AddLateUpdatable(updatable); }
void DisableLateUpdates(ILateUpdatable* updatable) { TimeManager::RemoveLateUpdatable(updatable); }
void EnableFixedUpdates(IFixedUpdatable* updatable) { TimeManager::AddFixedUpdatable(updatable); }
void DisableFixedUpdates(IFixedUpdatable* updatable) { TimeManager::RemoveFixedUpdatable(updatable); }

}  // namespace Torvane::TimeManagement
