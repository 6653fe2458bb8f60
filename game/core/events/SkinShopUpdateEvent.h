#pragma once
// The shop's offers or their sold state changed.
#include "game/core/EventRecord.h"

namespace Kelvash::Shop {

class SkinShopUpdateEvent : public EventRecord {};

}  // namespace Kelvash::Shop
