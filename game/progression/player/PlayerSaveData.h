#pragma once
// The skin worn on each part, keyed by part name in the stored text. A part
// without a key is worn bare; null in a fresh record.
#include <optional>
#include <string>
#include <string_view>

#include "game/progression/save/BaseSaveData.h"
#include "game/progression/save/InsertionMap.h"
#include "game/progression/skins/SkinEnumNames.h"
#include "game/progression/skins/TypeSkin.h"

namespace Kelvash::Player {

using PlayerSkinMap = Save::InsertionMap<Skins::TypeSkin, std::string>;

class PlayerSaveData : public Save::BaseSaveData<PlayerSaveData> {
 public:
  static constexpr std::string_view TypeName = "PlayerSaveData";

  std::optional<PlayerSkinMap> PlayerSkins;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("PlayerSkins", self.PlayerSkins);
  }
};

}  // namespace Kelvash::Player
