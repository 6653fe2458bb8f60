#pragma once
// An item carrying a timed buff (a shield, a freeze) for the fighter who touches it.
#include "game/character/BaseItem.h"
#include "game/character/ability/Buff.h"

namespace Kelvash::Items {

class ItemBuff : public BaseItem {
 public:
  Kelvash::Character::Ability::Buff Buff;
};

}  // namespace Kelvash::Items
