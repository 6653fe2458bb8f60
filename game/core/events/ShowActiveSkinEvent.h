#pragma once
// Menu characters drop any preview and show the skins actually worn.
#include "game/core/EventRecord.h"

namespace Kelvash::Skins {

class ShowActiveSkinEvent : public EventRecord {};

}  // namespace Kelvash::Skins
