#pragma once
// The three looks every shop panel has: empty (no offer in this place), sold,
// and on sale with its price and a click that buys.
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Kelvash::UI::Shop {

struct ShopPanelLook {
  engine::Text* CostText = nullptr;
  engine::GameObject* CostPanel = nullptr;
  engine::GameObject* SellPanel = nullptr;
  std::vector<engine::GameObject*> ActiveObj;
  std::vector<engine::GameObject*> UnactiveObj;

  void ShowEmpty() const;
  /// The common part of sold and on sale: the offer's objects shown, the button's listeners gone.
  void ShowOffer(engine::Button* button) const;
  void ShowSold() const;
  void ShowOnSale(int cost) const;
};

}  // namespace Kelvash::UI::Shop
