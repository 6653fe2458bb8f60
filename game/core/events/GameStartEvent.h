#pragma once
// The fighters are placed and the match has begun.
#include "game/core/EventRecord.h"

namespace Kelvash::Level {

class GameStartEvent : public EventRecord {};

}  // namespace Kelvash::Level
