/*
 * Fills one full-set panel of the shop: BaseSetting does what sold and on-sale panels share, and
 * the Setting overloads then choose the look. The set's skins are put one by one on the figure in
 * SkinMenu, and the shared look object switches the panel's parts.
 */
#include "game/ui/windows/shop/ShopFullSkinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/di/ServiceScope.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/ui/windows/skins/CharacterSkinsMenuController.h"

namespace Kelvash::UI::Shop {

void ShopFullSkinPanel::Inject(Core::ServiceScope& scope) { _skinsManager = scope.TryResolve<Skins::SkinsManager>(); }

void ShopFullSkinPanel::Awake() { _button = GetComponent<engine::Button>(); }

void ShopFullSkinPanel::Setting() { Look.ShowEmpty(); }

void ShopFullSkinPanel::BaseSetting(const std::vector<std::string>& skinStrings) {
  // Setting may run before Awake, so the button is looked up here if still missing.
  if (!_button) _button = GetComponent<engine::Button>();
  Look.ShowOffer(_button);
  // The look is already switched at this point; without a figure or skin service only the dressing
  // is skipped.
  if (!SkinMenu || !_skinsManager) return;
  for (const std::string& id : skinStrings) SkinMenu->SetSkin(_skinsManager->GetSkinType(id), id);
}

void ShopFullSkinPanel::Setting(const std::vector<std::string>& skinStrings) {
  BaseSetting(skinStrings);
  Look.ShowSold();
}

void ShopFullSkinPanel::Setting(const std::vector<std::string>& skinStrings, int cost, Action callback) {
  BaseSetting(skinStrings);
  Look.ShowOnSale(cost);
  // Must follow BaseSetting, which clears the button's listeners and would remove this one.
  if (_button && callback) _button->OnClick().AddListener(callback);
}

}  // namespace Kelvash::UI::Shop
