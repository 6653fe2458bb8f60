#pragma once
// The shop: full sets, standard single offers and discounted single offers, all
// drawn from the skins the player does not own, and drawn again every cooldown
// period of the trusted clock (so setting the device clock forward does not
// bring the next draw closer). Each frame it announces the time left for the
// shop window's timer. Skins not on offer sell from the wardrobe at one price.
//
// A settings record whose cooldown is not positive is refused: the shop then
// logs it once and stays closed (no draws, no timer). Never throws; main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/di/ContainerHooks.h"
#include "game/progression/shop/FullSetSkin.h"
#include "game/progression/shop/ShopConfig.h"
#include "game/progression/skins/BaseSkinData.h"
#include "game/progression/skins/TypeSkin.h"

class EventManager;

namespace Kelvash::Save {
class SaveManager;
}
namespace Kelvash::Skins {
class SkinsManager;
}
namespace Kelvash::Currency {
class CurrencyManager;
}
namespace Kelvash::Player {
class PlayerManager;
}
namespace Kelvash::DateTimeCheck {
class ITrustedClock;
}

namespace Kelvash::Shop {

class ShopSaveData;

class ShopManager final : public Core::IInitializable, public Core::ITickable {
 public:
  ShopManager(EventManager& eventManager, Skins::SkinsManager& skinsManager, Save::SaveManager& saveManager,
              Currency::CurrencyManager& currencyManager, Player::PlayerManager& playerManager,
              const DateTimeCheck::ITrustedClock& dateTimeManager, const ShopConfig& shopConfig);

  /// Fetches the shop record (after the save store has loaded).
  void Initialize() override;
  /// Once per frame: the first fill, the timer event and the refresh when a period is over.
  void Tick() override;

  /// The record's live lists (empty without a record).
  const std::vector<std::string>& PartSkins() const;
  const std::vector<std::string>& DiscountPartSkins() const;
  const std::vector<FullSetSkin>& FullSetSkins() const;

  /// Standard offer: CostPartSkin; discounted: floor((1 - DiscountPartSkin) * CostPartSkin)
  /// in single precision; member of a full set: -1; anything else: CostPartSkinWardrobe.
  int32_t GetPriceSoftSkin(std::string_view idSkin) const;
  int32_t GetBasePriceSoftSkin() const { return _config.CostPartSkin; }
  int32_t GetPriceSoftFullSetSkin() const { return _config.CostFullSkin; }

  bool IsSkinInShop(std::string_view idSkin) const;
  /// In the catalogue, not owned, and not in the shop.
  bool IsSkinForBuyWardrobe(std::string_view idSkin) const;

  /// Pays the skin's price and makes it owned and worn; nothing when it has no
  /// positive price or the balance is short. Callers offer only unowned skins.
  void BuySkin(std::string_view idSkin);
  /// Pays CostFullSkin and makes every skin of the set owned and worn; nothing for
  /// an unknown or sold set or a short balance.
  void BuyFullSet(std::string_view id);

  /// The set with this Id, or null.
  const FullSetSkin* GetFullSetSkin(std::string_view id) const;
  bool IsFullSetSkins(std::string_view id) const { return GetFullSetSkin(id) != nullptr; }
  bool IsSkinInFullSetSkin(std::string_view idSkin) const;
  /// The part's unowned skins (catalogue order) that no current set lists.
  std::vector<const Skins::BaseSkinData*> GetFullSetSkins(Skins::TypeSkin type) const;
  /// Every part still has such a skin: another full set can be drawn.
  bool ExistFullSetNotBuy() const;

  // The refresh and its draws.
  void UpdateSkins();
  void UpdateFullSetSkins();
  void UpdatePartSkin();
  void UpdateDiscountPartSkin();

  /// False when the settings were refused.
  bool IsOpen() const { return _isOpen; }

 private:
  FullSetSkin* FindFullSet(std::string_view id);
  bool IsInPartSkins(std::string_view idSkin) const;
  bool IsInDiscountPartSkins(std::string_view idSkin) const;
  /// Unowned skins of all parts that no current set lists, in catalogue order.
  std::vector<const Skins::BaseSkinData*> SingleCandidates() const;
  void MovePeriodStart();

  EventManager& _eventManager;
  Skins::SkinsManager& _skinsManager;
  Save::SaveManager& _saveManager;
  Currency::CurrencyManager& _currencyManager;
  Player::PlayerManager& _playerManager;
  const DateTimeCheck::ITrustedClock& _dateTimeManager;
  const ShopConfig& _config;
  ShopSaveData* _saveData = nullptr;
  bool _isOpen = true;
};

}  // namespace Kelvash::Shop
