/*
 * Switches a shop panel's objects between its looks. ShowOffer turns on the offer's objects but
 * leaves the cost and sell panels alone, so ShowSold or ShowOnSale has to follow it to finish the
 * look.
 */
#include "game/ui/windows/shop/ShopPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kelvash::UI::Shop {

namespace {
void ShowAll(const std::vector<engine::GameObject*>& objects, bool show) {
  // Null entries in the lists are skipped.
  for (engine::GameObject* g : objects)
    if (g) g->SetActive(show);
}
void Show(engine::GameObject* g, bool show) {
  if (g) g->SetActive(show);
}
}  // namespace

void ShopPanelLook::ShowEmpty() const {
  ShowAll(ActiveObj, false);
  ShowAll(UnactiveObj, true);
}

void ShopPanelLook::ShowOffer(engine::Button* button) const {
  ShowAll(ActiveObj, true);
  ShowAll(UnactiveObj, false);
  // Panels are refilled repeatedly; without this, callbacks of earlier offers would still fire on
  // a click.
  if (button) button->OnClick().RemoveAllListeners();
}

void ShopPanelLook::ShowSold() const {
  Show(CostPanel, false);
  Show(SellPanel, true);
}

void ShopPanelLook::ShowOnSale(int cost) const {
  Show(CostPanel, true);
  Show(SellPanel, false);
  if (CostText) CostText->SetText(std::to_string(cost));
}

}  // namespace Kelvash::UI::Shop
