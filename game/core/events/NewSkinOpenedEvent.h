#pragma once
// A skin has become owned.
#include <string>
#include <utility>

#include "game/core/EventRecord.h"

namespace Kelvash::Skins {

class NewSkinOpenedEvent : public EventRecord {
 public:
  explicit NewSkinOpenedEvent(std::string skinId) : SkinId(std::move(skinId)) {}

  std::string SkinId;
};

}  // namespace Kelvash::Skins
