/*
 * Lays the shop manager's offers out over three fixed rows of panels and keeps them current while
 * the window is open. Open subscribes to the shop's events and fills the rows; a shop update fills
 * them again, while a time update touches only the timer text. A click on an unsold offer goes
 * through BuySkin or BuyFullSetSkin to the confirmation panel, which does the buying. The panel
 * lists must hold no null entries, since they are used unchecked.
 */
#include "game/ui/windows/shop/ShopWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/SkinShopTimeUpdateEvent.h"
#include "game/core/events/SkinShopUpdateEvent.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/windows/shop/ConfirmSkinPanel.h"
#include "game/ui/windows/shop/ShopFullSkinPanel.h"
#include "game/ui/windows/shop/ShopPartSkinPanel.h"

namespace Kelvash::UI::Shop {

using Kelvash::Shop::SkinShopTimeUpdateEvent;
using Kelvash::Shop::SkinShopUpdateEvent;

void ShopWindow::OnInject(Core::ServiceScope& scope) {
  _eventManager = scope.TryResolve<EventManager>();
  _shopManager = scope.TryResolve<Kelvash::Shop::ShopManager>();
  _skinsManager = scope.TryResolve<Skins::SkinsManager>();
}

void ShopWindow::Open() {
  BaseMainSceneScreen::Open();
  // Opening twice without closing must not register the handlers twice, or each update would
  // refill the rows twice.
  if (_eventManager && !_subscribed) {
    _eventManager->Subscribe<SkinShopUpdateEvent, &ShopWindow::OnSkinShopUpdate>(this);
    _eventManager->Subscribe<SkinShopTimeUpdateEvent, &ShopWindow::OnSkinShopTimeUpdate>(this);
    _subscribed = true;
  }
  // Filled after subscribing, so the rows show the current offers without waiting for the next
  // event.
  SettingSkins();
}

void ShopWindow::Close() {
  BaseMainSceneScreen::Close();
  Unsubscribe();
}

void ShopWindow::OnDisable() { Unsubscribe(); }
void ShopWindow::OnDestroy() { Unsubscribe(); }

// Close, OnDisable and OnDestroy all end here; the flag lets only the first of them unsubscribe.
void ShopWindow::Unsubscribe() {
  if (!_subscribed || !_eventManager) return;
  _eventManager->Unsubscribe<SkinShopUpdateEvent, &ShopWindow::OnSkinShopUpdate>(this);
  _eventManager->Unsubscribe<SkinShopTimeUpdateEvent, &ShopWindow::OnSkinShopTimeUpdate>(this);
  _subscribed = false;
}

void ShopWindow::OnSkinShopUpdate() { SettingSkins(); }

void ShopWindow::SettingSkins() {
  // A confirmation left open could refer to an offer that is about to be replaced, so it is closed
  // before the rows are refilled.
  if (ConfirmSkinPanel) ConfirmSkinPanel->Close();
  SettingPartSkins();
  SettingDiscountPartSkins();
  SettingFullSkins();
}

// Gives a null sprite when the skin service or the skin's data is missing; the panel is still
// filled in that case.
engine::SpritePtr ShopWindow::PreviewOf(const std::string& id) const {
  const Skins::BaseSkinData* skin = _skinsManager ? _skinsManager->GetSkinData(id) : nullptr;
  return skin ? Icons.Icon(skin->PreviewImage) : nullptr;
}

void ShopWindow::SettingPartSkins() {
  if (!_shopManager || !_skinsManager) return;
  const std::vector<std::string>& offers = _shopManager->PartSkins();
  size_t i = 0;
  // Stops at the shorter list. With five offers and three panels the last two offers are not
  // shown; with two offers, the loop after this one sets the third panel to empty.
  for (; i < offers.size() && i < PartSkinPanels.size(); ++i) {
    // Copied because the click callback runs later, when the offer list may have changed.
    const std::string id = offers[i];
    ShopPartSkinPanel* panel = PartSkinPanels[i];
    // An owned skin gets the overload without a price, which shows it as sold and leaves no click.
    if (_skinsManager->IsSkinOpen(id)) {
      panel->Setting(PreviewOf(id));
    } else {
      panel->Setting(PreviewOf(id), _shopManager->GetPriceSoftSkin(id),
                     ShopPartSkinPanel::Action::FromLambda(this, "ShopWindow::BuySkin " + id, [this, id] { BuySkin(id); }));
    }
  }
  for (size_t k = offers.size(); k < PartSkinPanels.size(); ++k) PartSkinPanels[k]->Setting();
}

void ShopWindow::SettingDiscountPartSkins() {
  if (!_shopManager || !_skinsManager) return;
  const std::vector<std::string>& offers = _shopManager->DiscountPartSkins();
  for (size_t i = 0; i < offers.size() && i < DiscountPartSkinPanels.size(); ++i) {
    const std::string id = offers[i];
    ShopDiscountPartSkinPanel* panel = DiscountPartSkinPanels[i];
    if (_skinsManager->IsSkinOpen(id)) {
      panel->Setting(PreviewOf(id));
    } else {
      // The offer's own price is passed first and the base price second; the panel works out its
      // percentage from the two. The base price takes no id, so it is the same for each discounted
      // skin.
      panel->Setting(PreviewOf(id), _shopManager->GetPriceSoftSkin(id), _shopManager->GetBasePriceSoftSkin(),
                     ShopPartSkinPanel::Action::FromLambda(this, "ShopWindow::BuySkin " + id, [this, id] { BuySkin(id); }));
    }
  }
  for (size_t k = offers.size(); k < DiscountPartSkinPanels.size(); ++k) DiscountPartSkinPanels[k]->Setting();
}

void ShopWindow::SettingFullSkins() {
  // The skin service is not needed here, since a set carries its own bought flag.
  if (!_shopManager) return;
  const auto& sets = _shopManager->FullSetSkins();
  for (size_t i = 0; i < sets.size() && i < FullSkinPanels.size(); ++i) {
    const Kelvash::Shop::FullSetSkin& set = sets[i];
    if (set.IsBuy) {
      FullSkinPanels[i]->Setting(set.PartSkins);
    } else {
      const std::string id = set.Id;
      FullSkinPanels[i]->Setting(
          set.PartSkins, _shopManager->GetPriceSoftFullSetSkin(),
          ShopFullSkinPanel::Action::FromLambda(this, "ShopWindow::BuyFullSetSkin " + id, [this, id] { BuyFullSetSkin(id); }));
    }
  }
  for (size_t k = sets.size(); k < FullSkinPanels.size(); ++k) FullSkinPanels[k]->Setting();
}

void ShopWindow::BuySkin(const std::string& id) {
  // Ownership is checked again at click time, because the skin may have been acquired since the
  // panel was filled.
  if (_skinsManager && !_skinsManager->IsSkinOpen(id) && ConfirmSkinPanel) ConfirmSkinPanel->Open(id);
}

void ShopWindow::BuyFullSetSkin(const std::string& id) {
  if (ConfirmSkinPanel) ConfirmSkinPanel->Open(id);
}

std::string ShopWindow::TimerTextFor(std::chrono::system_clock::duration left) {
  using namespace std::chrono;
  // Whole seconds; a span past its end (negative) shows as 0:00, and whole days are left out.
  long long total = std::max<long long>(0, duration_cast<seconds>(left).count());
  // For 3725 seconds this gives 1 hour and 2 minutes, shown as hours and minutes with the 5
  // seconds dropped. For 125 seconds the hours are 0, so 2 minutes and 5 seconds are shown.
  int hours = static_cast<int>((total / 3600) % 24);
  int minutes = static_cast<int>((total / 60) % 60);
  int secs = static_cast<int>(total % 60);
  if (hours <= 0) return LocalizationWrapper::FormatTimeMS(minutes, secs);
  return LocalizationWrapper::FormatTimeHM(hours, minutes);
}

void ShopWindow::OnSkinShopTimeUpdate(const SkinShopTimeUpdateEvent& e) {
  if (TimerText) TimerText->SetText(TimerTextFor(e.Time));
}

}  // namespace Kelvash::UI::Shop
