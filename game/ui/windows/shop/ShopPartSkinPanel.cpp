/*
 * Fills a single-skin panel with its preview and look; the discounted kind runs the same on-sale
 * path first and then adds the old price and a percentage badge.
 */
#include "game/ui/windows/shop/ShopPartSkinPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kelvash::UI::Shop {

void ShopPartSkinPanel::Awake() { _button = GetComponent<engine::Button>(); }

void ShopPartSkinPanel::Setting() { Look.ShowEmpty(); }

void ShopPartSkinPanel::BaseSetting(engine::SpritePtr icon) {
  // Covers a call that comes before Awake.
  if (!_button) _button = GetComponent<engine::Button>();
  Look.ShowOffer(_button);
  if (Icon) Icon->SetSprite(std::move(icon));
}

void ShopPartSkinPanel::Setting(engine::SpritePtr icon) {
  BaseSetting(std::move(icon));
  Look.ShowSold();
}

void ShopPartSkinPanel::Setting(engine::SpritePtr icon, int cost, Action callback) {
  BaseSetting(std::move(icon));
  Look.ShowOnSale(cost);
  // Added after BaseSetting, since that call clears all listeners.
  if (_button && callback) _button->OnClick().AddListener(callback);
}

void ShopDiscountPartSkinPanel::Setting(engine::SpritePtr icon, int cost, int oldCost, Action callback) {
  ShopPartSkinPanel::Setting(std::move(icon), cost, std::move(callback));
  if (OldCostText) OldCostText->SetText(std::to_string(oldCost));
  // Positive oldCost keeps the division valid, and 100.0 makes it floating-point before rounding:
  // 250 instead of 400 gives 37.5, shown as -38%.
  if (DiscountText && oldCost > 0)
    DiscountText->SetText("-" + std::to_string(static_cast<int>(std::lround(100.0 * (oldCost - cost) / oldCost))) + "%");
}

}  // namespace Kelvash::UI::Shop
