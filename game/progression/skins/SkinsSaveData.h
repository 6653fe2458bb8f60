/*
 * Game code adds identifiers only through OpenSkin, whose linear search turns a second copy away.
 * Members hands the visitor the vector itself, so a visitor with a mutable record can fill it
 * without that check.
 */
#pragma once
// Which skins the player owns, in the order they were obtained, without duplicates.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/save/BaseSaveData.h"
#include "game/progression/skins/SkinBonusOpen.h"

namespace Kelvash::Skins {

class SkinsSaveData : public Save::BaseSaveData<SkinsSaveData> {
 public:
  static constexpr std::string_view TypeName = "SkinsSaveData";

  // The type is written with Skins:: because the member has the same name.
  std::optional<Skins::SkinBonusOpen> SkinBonusOpen;

  const std::vector<std::string>& OpenSkins() const { return _openSkins; }
  bool IsOpenSkin(std::string_view idSkin) const {
    return std::find(_openSkins.begin(), _openSkins.end(), idSkin) != _openSkins.end();
  }
  void OpenSkin(std::string_view idSkin) {
    if (!IsOpenSkin(idSkin)) _openSkins.emplace_back(idSkin);
  }

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("SkinBonusOpen", self.SkinBonusOpen);
    visit("_openSkins", self._openSkins);
  }

 private:
  std::vector<std::string> _openSkins;
};

}  // namespace Kelvash::Skins
