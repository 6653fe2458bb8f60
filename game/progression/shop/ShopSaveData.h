#pragma once
// The shop's offers and the start of the current refresh period (progress group,
// key "ShopSaveData"). A zero TimeUpdate means the shop has never been filled.
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/save/BaseSaveData.h"
#include "game/progression/save/DateTime.h"
#include "game/progression/shop/FullSetSkin.h"

namespace Kelvash::Shop {

class ShopSaveData : public Save::BaseSaveData<ShopSaveData> {
 public:
  static constexpr std::string_view TypeName = "ShopSaveData";

  std::vector<std::string> PartSkins;
  std::vector<std::string> DiscountPartSkins;
  Save::DateTime TimeUpdate;
  std::vector<Shop::FullSetSkin> FullSetSkins;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("PartSkins", self.PartSkins);
    visit("DiscountPartSkins", self.DiscountPartSkins);
    visit("TimeUpdate", self.TimeUpdate);
    visit("FullSetSkins", self.FullSetSkins);
  }
};

}  // namespace Kelvash::Shop
