/*
 * Creates the indicator under the unit once and then only switches it on and off with the ability.
 */
#include "game/character/ability/PlayerAbility.h"

#include "engine/core/GameObject.h"

namespace Kelvash::Character::Ability {

engine::GameObject* PlayerAbility::Indicator() const { return _indicatorMove.Get(); }

void PlayerAbility::MakeIndicator() {
  // Construct and OnActivated both call this: an existing instance is kept, and a missing prefab
  // or unit leaves creation to a later call.
  if (_indicatorMove.Get() || !_indicatorPrefab || !Unit()) return;
  _indicatorMove = &engine::Instantiate(*_indicatorPrefab, &Unit()->GetGameObject());
}

void PlayerAbility::Construct() { MakeIndicator(); }

void PlayerAbility::OnActivated() {
  MakeIndicator();
  if (engine::GameObject* indicator = _indicatorMove.Get()) indicator->SetActive(true);
}

void PlayerAbility::OnDeactivated() {
  if (engine::GameObject* indicator = _indicatorMove.Get()) indicator->SetActive(false);
}

}  // namespace Kelvash::Character::Ability
