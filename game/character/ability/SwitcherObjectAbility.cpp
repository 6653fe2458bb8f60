/*
 * Flips an on/off state when the fighter is damaged, shows or hides objects to match and raises
 * events. Initialize subscribes to the partners' OnSwitch, so a switch elsewhere in the group
 * reaches GroupFlip here, and Dispose undoes it.
 */
#include "game/character/ability/SwitcherObjectAbility.h"

#include "engine/core/GameObject.h"
#include "game/character/ability/HealthAbility.h"

namespace Kelvash::Character::Ability {

void SwitcherObjectAbility::Initialize() {
  _groupIds.clear();
  for (SwitcherObjectAbility* other : swithersGroup) {
    // A null partner still gets an entry, keeping ids and partners at the same index for Dispose.
    _groupIds.push_back(other ? other->GetInstanceID() : 0);
    // Hearing its own OnSwitch would flip the state straight back.
    if (other && other != this) other->OnSwitch.Add<&SwitcherObjectAbility::GroupFlip>(this);
  }
}

void SwitcherObjectAbility::Dispose() {
  // A partner destroyed first (a scene unloading) is skipped, not reached.
  for (size_t i = 0; i < swithersGroup.size() && i < _groupIds.size(); ++i) {
    SwitcherObjectAbility* other = swithersGroup[i];
    if (other && other != this && engine::Object::IsAlive(_groupIds[i]))
      other->OnSwitch.Remove<&SwitcherObjectAbility::GroupFlip>(this);
  }
}

void SwitcherObjectAbility::OnActivated() {
  _health = GetAbility<HealthAbility>();
  if (_health) _health->Damaged.Add<&SwitcherObjectAbility::OnDamaged>(this);
}

void SwitcherObjectAbility::OnDeactivated() {
  if (_health) _health->Damaged.Remove<&SwitcherObjectAbility::OnDamaged>(this);
  _health = nullptr;
}

void SwitcherObjectAbility::OnDamaged(HealthAbility* /*health*/, Damage /*damage*/) { Switch(); }

void SwitcherObjectAbility::Switch() {
  // Flipped before the events, so listeners asking IsOn get the new state.
  _isOn = !_isOn;
  ShowObjects(_isOn);
  if (_isOn)
    OnAction.Invoke();
  else
    OffAction.Invoke();
  OnSwitch.Invoke();
}

// Raises no event: two switches listening to each other would otherwise flip back and forth
// without end.
void SwitcherObjectAbility::GroupFlip() { _isOn = !_isOn; }

void SwitcherObjectAbility::ShowObjects(bool on) {
  for (engine::GameObject* g : onObjects)
    if (g) g->SetActive(on);
  for (engine::GameObject* g : offObjects)
    if (g) g->SetActive(!on);
}

}  // namespace Kelvash::Character::Ability
