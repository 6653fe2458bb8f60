#pragma once
// A shop panel for a full set: a figure wearing the set's skins (drawn into the
// panel), and the empty, sold or on-sale look.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/core/di/ContainerHooks.h"
#include "game/ui/windows/shop/ShopPanelLook.h"

namespace Kelvash::Character {
class CharacterSkinsMenuController;
}
namespace Kelvash::Skins {
class SkinsManager;
}

namespace Kelvash::UI::Shop {

class ShopFullSkinPanel final : public engine::Component, public Core::IInjectable {
 public:
  using Action = engine::Delegate<void()>;

  Character::CharacterSkinsMenuController* SkinMenu = nullptr;
  ShopPanelLook Look;

  void Inject(Core::ServiceScope& scope) override;
  void SetSkinsManager(const Skins::SkinsManager* skins) { _skinsManager = skins; }

  void Setting();
  void Setting(const std::vector<std::string>& skinStrings);
  void Setting(const std::vector<std::string>& skinStrings, int cost, Action callback);
  void BaseSetting(const std::vector<std::string>& skinStrings);

  engine::Button* GetButton() const { return _button; }

 protected:
  void Awake() override;

 private:
  engine::Button* _button = nullptr;
  const Skins::SkinsManager* _skinsManager = nullptr;
};

}  // namespace Kelvash::UI::Shop
