#pragma once
// Music was switched on or off.
#include "game/core/EventRecord.h"
#include "game/core/IEventSignal.h"

namespace Kelvash::Setting {

class ChangeMusicEvent : public EventRecord, public IEventSignal {
 public:
  explicit ChangeMusicEvent(bool isOn) : IsOn(isOn) {}

  bool IsOn;
};

}  // namespace Kelvash::Setting
