#pragma once
// A price table by skin part and rarity. Authored with the shop settings; none
// of the shop's own prices consults it.
#include <cstdint>
#include <vector>

#include "game/progression/skins/TypeRaritySkin.h"
#include "game/progression/skins/TypeSkin.h"

namespace Kelvash::Shop {

struct RarityTypePrice {
  Skins::TypeRaritySkin TypeRaritySkin = Skins::TypeRaritySkin::Common;
  int32_t Price = 0;
};

struct PriceSkinType {
  Skins::TypeSkin TypeSkin = Skins::TypeSkin::None;
  std::vector<RarityTypePrice> Prices;
};

class PricesSkin {
 public:
  std::vector<PriceSkinType> SoftPrizes;

  /// The first entry of the part, and within it the first of the rarity; -1 with
  /// "Soft Prize for TypeSkin(<part>) isn't set" or "... TypeRaritySkin(<rarity>) ..." otherwise.
  int32_t GetSoftPrize(Skins::TypeSkin typeSkin, Skins::TypeRaritySkin typeRaritySkin) const;
};

}  // namespace Kelvash::Shop
