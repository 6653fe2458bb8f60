#pragma once
// Time left until the shop draws new offers; negative once the refresh is due.
#include <chrono>

#include "game/core/EventRecord.h"

namespace Kelvash::Shop {

class SkinShopTimeUpdateEvent : public EventRecord {
 public:
  explicit SkinShopTimeUpdateEvent(std::chrono::system_clock::duration time) : Time(time) {}

  std::chrono::system_clock::duration Time;
};

}  // namespace Kelvash::Shop
