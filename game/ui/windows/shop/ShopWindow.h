#pragma once
// The shop: three rows of fixed panels (standard offers, discounted offers, full
// sets), each on sale, sold or empty, and the time left until the offers are
// drawn again. Every purchase goes through the confirmation panel.
#include <chrono>
#include <string>
#include <vector>

#include "game/ui/BaseMainSceneScreen.h"
#include "game/ui/windows/skins/SkinIconFolder.h"

class EventManager;

namespace engine {
class Text;
}
namespace Kelvash::Shop {
class ShopManager;
class SkinShopTimeUpdateEvent;
}  // namespace Kelvash::Shop
namespace Kelvash::Skins {
class SkinsManager;
}

namespace Kelvash::UI {
class ConfirmSkinPanel;
}

namespace Kelvash::UI::Shop {

class ShopDiscountPartSkinPanel;
class ShopFullSkinPanel;
class ShopPartSkinPanel;

class ShopWindow final : public MainSceneScreen::BaseMainSceneScreen {
 public:
  engine::Text* TimerText = nullptr;
  std::vector<ShopPartSkinPanel*> PartSkinPanels;
  std::vector<ShopDiscountPartSkinPanel*> DiscountPartSkinPanels;
  std::vector<ShopFullSkinPanel*> FullSkinPanels;
  Kelvash::UI::ConfirmSkinPanel* ConfirmSkinPanel = nullptr;
  Skin::SkinIconFolder Icons;

  MainSceneScreen::MainSceneScreenType Type() const override { return MainSceneScreen::MainSceneScreenType::Shop; }
  void Open() override;
  void Close() override;

  void SettingSkins();
  void SettingPartSkins();
  void SettingDiscountPartSkins();
  void SettingFullSkins();
  void BuySkin(const std::string& id);
  void BuyFullSetSkin(const std::string& id);

  void OnSkinShopUpdate();
  void OnSkinShopTimeUpdate(const Kelvash::Shop::SkinShopTimeUpdateEvent& e);
  /// The timer's text for a span: hours and minutes, or minutes and seconds under an hour.
  static std::string TimerTextFor(std::chrono::system_clock::duration left);

 protected:
  void OnInject(Core::ServiceScope& scope) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  engine::SpritePtr PreviewOf(const std::string& id) const;

  EventManager* _eventManager = nullptr;
  Kelvash::Shop::ShopManager* _shopManager = nullptr;
  const Skins::SkinsManager* _skinsManager = nullptr;
  bool _subscribed = false;
};

}  // namespace Kelvash::UI::Shop
