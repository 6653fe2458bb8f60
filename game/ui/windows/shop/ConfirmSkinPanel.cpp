/*
 * Shows a price for a skin or a full set and carries out the purchase when the buy button is
 * pressed. Both kinds go through Show, which stores the price, compares it with the balance and
 * picks the buy or the not-enough-money state. The press then looks at the id again to choose the
 * kind of purchase, and compares the current price with the stored one. _buyId and _shownPrice
 * link the two halves, so they must be set before the button can be used.
 */
#include "game/ui/windows/shop/ConfirmSkinPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/SkinShopUpdateEvent.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/LocalizationWrapper.h"

namespace Kelvash::UI {

void ConfirmSkinPanel::Inject(Core::ServiceScope& scope) {
  SetServices(scope.TryResolve<EventManager>(), scope.TryResolve<Kelvash::Shop::ShopManager>(),
              scope.TryResolve<Skins::SkinsManager>(), scope.TryResolve<Currency::CurrencyManager>());
}

void ConfirmSkinPanel::SetServices(EventManager* events, Kelvash::Shop::ShopManager* shop, const Skins::SkinsManager* skins,
                                   const Currency::CurrencyManager* currency) {
  _eventManager = events;
  _shopManager = shop;
  _skinsManager = skins;
  _currencyManager = currency;
  // Services may arrive when the panel is already enabled; its earlier OnEnable then found no
  // event manager and did not subscribe, so it is run again here.
  if (IsActiveAndEnabled()) OnEnable();
}

void ConfirmSkinPanel::Awake() {
  for (engine::Button* b : CancelButtons) {
    if (!b) continue;
    b->OnClick().RemoveAllListeners();
    b->OnClick().AddListener<&ConfirmSkinPanel::OnCancel>(this);
  }
}

// While shown it follows the shop: offers and prices may change under it.
void ConfirmSkinPanel::OnEnable() {
  // Safe to call repeatedly: _listening lets only the first call subscribe.
  if (_listening || !_eventManager) return;
  _eventManager->Subscribe<Kelvash::Shop::SkinShopUpdateEvent, &ConfirmSkinPanel::OnShopUpdate>(this);
  _listening = true;
}

void ConfirmSkinPanel::OnDisable() {
  if (!_listening || !_eventManager) return;
  _eventManager->Unsubscribe<Kelvash::Shop::SkinShopUpdateEvent, &ConfirmSkinPanel::OnShopUpdate>(this);
  _listening = false;
}

// The price on screen may no longer hold after a shop update, so the panel closes instead of
// refreshing itself.
void ConfirmSkinPanel::OnShopUpdate() { Close(); }

bool ConfirmSkinPanel::IsOpen() const { return GetGameObject().ActiveSelf(); }

void ConfirmSkinPanel::Open(const std::string& idSkin) {
  if (!_shopManager || !_skinsManager) return;
  // Full sets are tested first, because the ownership and sale checks below apply to single skins.
  if (_shopManager->IsFullSetSkins(idSkin)) {
    OpenFullSetSkinForBuy(idSkin);
  } else if (!_skinsManager->IsSkinOpen(idSkin) &&
             (_shopManager->IsSkinInShop(idSkin) || _shopManager->IsSkinForBuyWardrobe(idSkin))) {
    OpenSkinForBuy(idSkin);
  }
}

void ConfirmSkinPanel::OpenSkinForBuy(const std::string& idSkin) {
  if (!_skinsManager || !_skinsManager->ExistsSkin(idSkin)) return;
  Show(idSkin, _shopManager->GetPriceSoftSkin(idSkin));
}

void ConfirmSkinPanel::OpenFullSetSkinForBuy(const std::string& idSkin) {
  if (!_shopManager) return;
  // The price call takes no id: one price serves all full sets.
  Show(idSkin, _shopManager->GetPriceSoftFullSetSkin());
}

void ConfirmSkinPanel::Show(const std::string& id, int32_t price) {
  _shownPrice = price;
  if (CountText) CountText->SetText(std::to_string(price));
  // Without a currency service the balance counts as 0, so any positive price leads to the
  // not-enough-money state. An exact match is enough: 500 held against a price of 500 offers the
  // purchase.
  int32_t balance = _currencyManager ? _currencyManager->SoftMoney() : 0;
  if (balance >= price) SettingBuy(id);
  else SettingShop();
  GetGameObject().SetActive(true);
  // If activation has already run OnEnable, this second call does nothing, thanks to _listening.
  OnEnable();
}

void ConfirmSkinPanel::SettingBuy(const std::string& skinId) {
  _buyId = skinId;
  if (BuyButton) {
    BuyButton->GetGameObject().SetActive(true);
    // The button is reused for each opening, so the old listener is removed first; otherwise one
    // press would run the purchase several times.
    BuyButton->OnClick().RemoveAllListeners();
    BuyButton->OnClick().AddListener<&ConfirmSkinPanel::OnBuyPressed>(this);
  }
  if (DescText) DescText->SetText(LocalizationWrapper::GetLoc("Window.Confirmation.ConfirmPurchase"));
  if (BuyButtonText) BuyButtonText->SetText(LocalizationWrapper::GetLoc("Window.Confirmation.Buy"));
}

void ConfirmSkinPanel::SettingShop() {
  // With no affordable item, the stored id is cleared and the button loses its listener, so no
  // purchase can start from this state.
  _buyId.clear();
  if (BuyButton) {
    BuyButton->GetGameObject().SetActive(false);
    BuyButton->OnClick().RemoveAllListeners();
  }
  if (DescText) DescText->SetText(LocalizationWrapper::GetLoc("Window.Confirmation.NeedMoreMoney"));
  if (BuyButtonText) BuyButtonText->SetText(LocalizationWrapper::GetLoc("Window.Confirmation.GoShop"));
}

void ConfirmSkinPanel::OnBuyPressed() {
  if (!_shopManager) return;
  // A local copy, because the id is passed on by reference and SettingBuy or SettingShop may
  // overwrite _buyId.
  std::string id = _buyId;
  if (_shopManager->IsFullSetSkins(id)) OnBuyFullSetSkin(id);
  else OnBuySkin(id);
}

// Any difference refuses the purchase, even a lower price: shown at 300 and now 250, nothing is
// bought. The panel closes in either case, so a new attempt starts with a fresh price.
void ConfirmSkinPanel::OnBuySkin(const std::string& skinId) {
  // The price is read again: a purchase at any other price than the one shown is refused.
  if (_shopManager && _shopManager->GetPriceSoftSkin(skinId) == _shownPrice) _shopManager->BuySkin(skinId);
  else engine::Log::Warning(fmt::format("Price of {0} changed since it was shown; not bought", skinId), this);
  Close();
}

void ConfirmSkinPanel::OnBuyFullSetSkin(const std::string& skinId) {
  if (_shopManager && _shopManager->GetPriceSoftFullSetSkin() == _shownPrice) _shopManager->BuyFullSet(skinId);
  else engine::Log::Warning(fmt::format("Price of {0} changed since it was shown; not bought", skinId), this);
  Close();
}

void ConfirmSkinPanel::OnCancel() { Close(); }

void ConfirmSkinPanel::Close() { GetGameObject().SetActive(false); }

}  // namespace Kelvash::UI
