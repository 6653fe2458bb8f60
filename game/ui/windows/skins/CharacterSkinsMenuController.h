#pragma once
// The skins shown on a menu figure: for each part, the figure's objects, one per
// skin and named after the skin's NameObj; showing a skin switches on its object
// and off the part's others.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"
#include "game/progression/player/PlayerSaveData.h"
#include "game/progression/skins/TypeSkin.h"

namespace engine {
class GameObject;
}
namespace Kelvash::Skins {
class SkinsManager;
}
namespace Kelvash::Player {
class PlayerManager;
}

namespace Kelvash::Character {

class CharacterSkinsMenuController final : public engine::Component, public Core::IInjectable {
 public:
  struct CharTypeSkins {
    Skins::TypeSkin Type = Skins::TypeSkin::None;
    std::vector<engine::GameObject*> SkinObjs;
    /// Content may name a parent instead: its children named "<Part>_..." become SkinObjs on first use.
    engine::GameObject* SkinObjsUnder = nullptr;
  };

  std::vector<CharTypeSkins> CharSkins;
  /// Show the worn skins when the figure starts.
  bool IsStartCurSkin = true;

  void Inject(Core::ServiceScope& scope) override;
  /// Services without a scene scope (tests, tools).
  void SetServices(const Skins::SkinsManager* skins, const Player::PlayerManager* player);

  /// Shows `id` on its part, or the part bare for an empty id.
  void SetSkin(Skins::TypeSkin type, std::string_view id);
  /// The player's worn skins, every other part bare.
  void SetActiveSkin();
  /// Hides every part that has no key in `skins`.
  void ResetUnuse(const Player::PlayerSkinMap& skins);

  /// The object shown for a part, or null when the part is bare.
  engine::GameObject* ShownObject(Skins::TypeSkin type);

 protected:
  void Start() override;

 private:
  CharTypeSkins* Find(Skins::TypeSkin type);
  void CollectParts();

  const Skins::SkinsManager* _skinsManager = nullptr;
  const Player::PlayerManager* _playerManager = nullptr;
  bool _isSkinSetting = false;
};

}  // namespace Kelvash::Character
