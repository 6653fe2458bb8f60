#pragma once
// Marks the player's fighter and shows a movement indicator under it. Other parts
// of the game recognise the player by the presence of this ability.
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"

namespace engine {
class GameObject;
}

namespace Kelvash::Character::Ability {

class PlayerAbility final : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(PlayerAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  /// Template of the indicator (set in the ability's template).
  const engine::PrefabPtr& IndicatorMove() const { return _indicatorPrefab; }
  void SetIndicatorMove(engine::PrefabPtr prefab) { _indicatorPrefab = std::move(prefab); }
  /// The indicator instance under the unit, or null.
  engine::GameObject* Indicator() const;

 protected:
  void Construct() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void MakeIndicator();

  engine::PrefabPtr _indicatorPrefab;
  engine::Ref<engine::GameObject> _indicatorMove;
};

}  // namespace Kelvash::Character::Ability
