#pragma once
// The match is decided; Place is the player's place (1 for a win).
#include <cstdint>

#include "game/core/EventRecord.h"

namespace Kelvash::Level {

class GameEndEvent : public EventRecord {
 public:
  GameEndEvent(bool isPlayerWin, int32_t place) : IsPlayerWin(isPlayerWin), Place(place) {}

  bool IsPlayerWin;
  int32_t Place;
};

}  // namespace Kelvash::Level
