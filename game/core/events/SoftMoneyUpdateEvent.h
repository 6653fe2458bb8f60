#pragma once
// The soft-currency balance changed.
#include "game/core/EventRecord.h"
#include "game/core/IEventSignal.h"

namespace Kelvash::Currency {

class SoftMoneyUpdateEvent : public EventRecord, public IEventSignal {};

}  // namespace Kelvash::Currency
