#pragma once
// The purchase confirmation every purchase goes through: the price, and either
// a buy button or a not-enough-money notice. It charges exactly the price it
// shows: a shop refresh while it is open closes it, and a price that changed
// meanwhile is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace Kelvash::Shop {
class ShopManager;
}
namespace Kelvash::Skins {
class SkinsManager;
}
namespace Kelvash::Currency {
class CurrencyManager;
}

namespace Kelvash::UI {

class ConfirmSkinPanel final : public engine::Component, public Core::IInjectable {
 public:
  engine::Button* BuyButton = nullptr;
  std::vector<engine::Button*> CancelButtons;
  engine::Text* BuyButtonText = nullptr;
  engine::Text* DescText = nullptr;
  engine::Image* Icon = nullptr;
  engine::Text* CountText = nullptr;

  void Inject(Core::ServiceScope& scope) override;
  void SetServices(EventManager* events, Kelvash::Shop::ShopManager* shop, const Skins::SkinsManager* skins,
                   const Currency::CurrencyManager* currency);

  /// A full set's Id, or a skin not owned that the shop or the wardrobe sells; anything else does nothing.
  void Open(const std::string& idSkin);
  void OpenSkinForBuy(const std::string& idSkin);
  void OpenFullSetSkinForBuy(const std::string& idSkin);
  void SettingBuy(const std::string& skinId);
  void SettingShop();
  void OnBuySkin(const std::string& skinId);
  void OnBuyFullSetSkin(const std::string& skinId);
  void OnCancel();
  void Close();

  bool IsOpen() const;
  /// The price on screen (valid while open).
  int32_t ShownPrice() const { return _shownPrice; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const std::string& id, int32_t price);
  void OnBuyPressed();
  void OnShopUpdate();

  EventManager* _eventManager = nullptr;
  Kelvash::Shop::ShopManager* _shopManager = nullptr;
  const Skins::SkinsManager* _skinsManager = nullptr;
  const Currency::CurrencyManager* _currencyManager = nullptr;
  std::string _buyId;
  int32_t _shownPrice = 0;
  bool _listening = false;
};

}  // namespace Kelvash::UI
