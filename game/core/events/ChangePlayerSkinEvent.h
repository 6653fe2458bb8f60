#pragma once
// Show this skin on this part of the menu character (a preview or a newly worn skin).
#include <string>
#include <utility>

#include "game/core/EventRecord.h"
#include "game/progression/skins/TypeSkin.h"

namespace Kelvash::Skins {

class ChangePlayerSkinEvent : public EventRecord {
 public:
  ChangePlayerSkinEvent(TypeSkin type, std::string skinId) : Type(type), SkinId(std::move(skinId)) {}

  TypeSkin Type;
  std::string SkinId;
};

}  // namespace Kelvash::Skins
