#pragma once
// The trusted clock has finished starting up.
#include "game/core/EventRecord.h"
#include "game/core/IEventSignal.h"

namespace Kelvash::DateTimeCheck {

class DateTimeSettingEvent : public EventRecord, public IEventSignal {};

}  // namespace Kelvash::DateTimeCheck
