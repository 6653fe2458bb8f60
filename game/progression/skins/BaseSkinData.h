#pragma once
// One catalogue entry: identifier, part, preview sprite and rarity.
#include <string>

#include "game/progression/skins/TypeRaritySkin.h"
#include "game/progression/skins/TypeSkin.h"

namespace Kelvash::Skins {

class BaseSkinData {
 public:
  virtual ~BaseSkinData() = default;

  std::string IdSkin;
  TypeSkin SkinType = TypeSkin::None;
  /// Sprite name of the preview shown in lists and shop panels.
  std::string PreviewImage;
  TypeRaritySkin RaritySkin = TypeRaritySkin::Common;

  /// -1 for null; otherwise this rarity compared with the other's by value.
  int CompareTo(const BaseSkinData* obj) const {
    if (!obj) return -1;
    const auto mine = static_cast<int>(RaritySkin), theirs = static_cast<int>(obj->RaritySkin);
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
  }
};

}  // namespace Kelvash::Skins
