#pragma once
// The shop's settings, authored in content/progression/shop.json; every value
// is required (there are no code defaults):
//
//   { "PricesSkin": { "SoftPrizes": [ { "TypeSkin": "Body",
//                                       "Prices": [ { "TypeRaritySkin": "Common", "Price": 200 } ] } ] },
//     "CostPartSkin": 250, "CostFullSkin": 1100, "CostPartSkinWardrobe": 400,
//     "CountFullSkin": 1, "CountPartSkin": 3, "CountDiscountPartSkin": 2,
//     "DiscountPartSkin": 0.4, "CooldownUpdateSkin": 14400 }
//
// CooldownUpdateSkin is in seconds and must be positive: the refresh steps its
// period start forward by it until it catches up with the clock.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/progression/shop/PricesSkin.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvash::Shop {

class ShopConfig {
 public:
  static constexpr const char* CONTENT_PATH = "progression/shop.json";

  Shop::PricesSkin PricesSkin;
  int32_t CostPartSkin = 0;
  int32_t CostFullSkin = 0;
  int32_t CostPartSkinWardrobe = 0;
  int32_t CountFullSkin = 0;
  int32_t CountPartSkin = 0;
  int32_t CountDiscountPartSkin = 0;
  float DiscountPartSkin = 0;
  float CooldownUpdateSkin = 0;

  /// Reads the format above; throws engine::ContentError naming `file` and the member at fault.
  static ShopConfig FromJson(const nlohmann::json& json, const std::string& file);
  /// content/progression/shop.json through the asset database (throws engine::ContentError).
  static ShopConfig FromContent(const engine::AssetDatabase& assets);

  /// Empty when usable; otherwise why not (a cooldown that is not a positive number of seconds).
  std::string Problem() const;
};

}  // namespace Kelvash::Shop
