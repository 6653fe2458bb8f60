#pragma once
// The wardrobe: tabs for the fighter's parts, and for the open part three lists
// of skins (owned, on offer in the shop, buyable here), each growing by copies
// of its first entry. A click on an entry previews it on the menu figure, wears
// it if owned, and offers the purchase (here, or in the shop) if not.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "game/progression/skins/BaseSkinData.h"
#include "game/progression/skins/TypeSkin.h"
#include "game/ui/BaseMainSceneScreen.h"
#include "game/ui/windows/skins/SkinIconFolder.h"

class EventManager;

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
namespace Kelvash::Skins {
class NewSkinOpenedEvent;
class SkinsManager;
}  // namespace Kelvash::Skins
namespace Kelvash::Player {
class PlayerManager;
}
namespace Kelvash::Shop {
class ShopManager;
}
namespace Kelvash::UI {
class ConfirmSkinPanel;
}

namespace Kelvash::UI::Skin {

class SkinPanel;

class SkinsWindow final : public MainSceneScreen::BaseMainSceneScreen {
 public:
  static constexpr const char* TEXT_FOR_BUY = "Window.Skin.BtnBuySkin";

  struct ButtonSkin {
    Skins::TypeSkin TypeSkin = Skins::TypeSkin::None;
    engine::Button* Button = nullptr;
  };

  engine::Text* HeaderText = nullptr;
  engine::Image* RarityBack = nullptr;
  engine::Text* RarityText = nullptr;
  engine::GameObject* OpenHeader = nullptr;
  engine::GameObject* HeaderContent = nullptr;
  std::vector<SkinPanel*> HeaderSkinPanels;
  engine::GameObject* ShopHeader = nullptr;
  engine::GameObject* ShopContent = nullptr;
  std::vector<SkinPanel*> ShopSkinPanels;
  engine::GameObject* GetHeader = nullptr;
  engine::GameObject* GetContent = nullptr;
  std::vector<SkinPanel*> GetSkinPanels;
  engine::GameObject* CloseHeader = nullptr;
  engine::GameObject* CloseContent = nullptr;
  std::vector<SkinPanel*> CloseSkinPanels;
  engine::ContentSizeFitter* ContentSizeFitter = nullptr;
  engine::ScrollRect* HeaderButtonScrollRect = nullptr;
  std::vector<ButtonSkin> ButtonSkins;
  engine::SpritePtr ActiveButtonImage;
  engine::SpritePtr UnactiveButtonImage;
  /// Tints of the open tab and the others (the shapes above are drawn in colour).
  engine::Vec4 ActiveButtonColor{1.0f};
  engine::Vec4 UnactiveButtonColor{0.8f, 0.8f, 0.8f, 1.0f};
  engine::Button* BuySkinBtn = nullptr;
  engine::Text* BuySkinText = nullptr;
  engine::GameObject* ShopButton = nullptr;
  Kelvash::UI::ConfirmSkinPanel* ConfirmSkinPanel = nullptr;
  /// The take-off control of the layout (calls OnUndress).
  engine::Button* UndressButton = nullptr;
  SkinIconFolder Icons;

  MainSceneScreen::MainSceneScreenType Type() const override { return MainSceneScreen::MainSceneScreenType::Skins; }
  void Open() override;
  /// A string parameter names the skin to open on.
  void Open(const std::any& param) override;
  void Open(const std::string& idActiveSkin);
  void Open(const char* idActiveSkin) { Open(std::string(idActiveSkin)); }
  void OpenSkin(Skins::TypeSkin type, const std::string& idActiveSkin, bool isForse);
  void ChoseSkin(SkinPanel* panel);
  void SetHeader(const std::string& id);
  void OnShopSkin();
  void OnUndress();
  void OnNewSkinOpened(const Skins::NewSkinOpenedEvent& e);

  Skins::TypeSkin OpenTab() const { return _typeOpen; }
  const std::string& CurrentSkin() const { return _curSkin; }
  SkinPanel* ActiveSkinPanel() const { return _activeSkinPanel.Get(); }

 protected:
  void OnInject(Core::ServiceScope& scope) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SettingSkinPanels(const std::vector<const Skins::BaseSkinData*>& skins, const std::string& idActiveSkin);
  void SettingPanel(std::vector<SkinPanel*>& panels, std::vector<const Skins::BaseSkinData*> skins,
                    const std::string& idActiveSkin);
  void ShowSection(engine::GameObject* header, engine::GameObject* content, bool show);
  void SetTabLook(engine::Button* tab, bool active);
  bool IsRequired(Skins::TypeSkin type) const;
  void Unsubscribe();

  EventManager* _eventManager = nullptr;
  const Skins::SkinsManager* _skinsManager = nullptr;
  Player::PlayerManager* _playerManager = nullptr;
  const Kelvash::Shop::ShopManager* _shopManager = nullptr;
  engine::Ref<SkinPanel> _activeSkinPanel;
  std::string _curSkin;
  Skins::TypeSkin _typeOpen = Skins::TypeSkin::None;
  Skins::BaseSkinData _emptySkin;  // the take-off entry of the open part
  bool _subscribed = false;
};

}  // namespace Kelvash::UI::Skin
