#pragma once
// The platform SDKs started successfully.
#include "game/core/EventRecord.h"
#include "game/core/IEventSignal.h"

namespace Kelvash {

class InitSDKEvent : public EventRecord, public IEventSignal {};

}  // namespace Kelvash
