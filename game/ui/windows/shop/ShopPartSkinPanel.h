#pragma once
// A shop panel for one single skin: its preview, and the empty, sold or on-sale look.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Sprite.h"
#include "game/ui/windows/shop/ShopPanelLook.h"

namespace engine {
class Image;
}

namespace Kelvash::UI::Shop {

class ShopPartSkinPanel : public engine::Component {
 public:
  using Action = engine::Delegate<void()>;

  engine::Image* Icon = nullptr;
  ShopPanelLook Look;

  /// No offer here.
  void Setting();
  /// Sold: no price, no click.
  void Setting(engine::SpritePtr icon);
  /// On sale at `cost`; a click calls `callback`.
  void Setting(engine::SpritePtr icon, int cost, Action callback);
  void BaseSetting(engine::SpritePtr icon);

  engine::Button* GetButton() const { return _button; }

 protected:
  void Awake() override;

  engine::Button* _button = nullptr;
};

/// A discounted single skin: also shows the price before the discount.
class ShopDiscountPartSkinPanel final : public ShopPartSkinPanel {
 public:
  engine::Text* OldCostText = nullptr;
  /// Optional badge with the discount as a percentage ("-40%"), worked out from the two prices.
  engine::Text* DiscountText = nullptr;

  using ShopPartSkinPanel::Setting;
  void Setting(engine::SpritePtr icon, int cost, int oldCost, Action callback);
};

}  // namespace Kelvash::UI::Shop
