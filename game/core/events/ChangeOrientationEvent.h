#pragma once
// The screen orientation or size changed, or the app regained focus.
#include "game/core/EventRecord.h"
#include "game/core/IEventSignal.h"

namespace Kelvash::Utils {

class ChangeOrientationEvent : public EventRecord, public IEventSignal {};

}  // namespace Kelvash::Utils
