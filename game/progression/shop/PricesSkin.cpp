/*
 * Looks up a price in two steps, part first and then rarity, and logs which of the two had no
 * entry.
 */
#include "game/progression/shop/PricesSkin.h"

#include "engine/core/Log.h"
#include "game/progression/skins/SkinEnumNames.h"

namespace Kelvash::Shop {

int32_t PricesSkin::GetSoftPrize(Skins::TypeSkin typeSkin, Skins::TypeRaritySkin typeRaritySkin) const {
  for (const PriceSkinType& part : SoftPrizes) {
    if (part.TypeSkin != typeSkin) continue;
    for (const RarityTypePrice& price : part.Prices)
      if (price.TypeRaritySkin == typeRaritySkin) return price.Price;
    // The first entry of a part decides: when it lacks the rarity the search ends here, and a
    // later entry for the same part is not tried.
    engine::Log::Error("Soft Prize for TypeRaritySkin(" + Skins::TypeRaritySkinName(typeRaritySkin) + ") isn't set");
    return -1;
  }
  engine::Log::Error("Soft Prize for TypeSkin(" + Skins::TypeSkinName(typeSkin) + ") isn't set");
  return -1;
}

}  // namespace Kelvash::Shop
