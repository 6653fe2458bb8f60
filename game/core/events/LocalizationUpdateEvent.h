#pragma once
// Texts were re-localized (another language or updated term tables).
#include "game/core/EventRecord.h"
#include "game/core/IEventSignal.h"

namespace Kelvash {

class LocalizationUpdateEvent : public EventRecord, public IEventSignal {};

}  // namespace Kelvash
