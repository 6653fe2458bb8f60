#pragma once
// Toggles something each time its fighter takes damage, and keeps a group of such
// switches in step: when one switch of the group switches, the others flip their
// state silently, so the next switch of any of them continues from the group's
// common state. In content the on/off actions show and hide objects.
#include <vector>

#include "engine/core/Event.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"

namespace engine {
class GameObject;
}

namespace Kelvash::Character::Ability {

class HealthAbility;

class SwitcherObjectAbility : public Torvane::UnitFramework::Ability<CharacterUnit> {
  TORVANE_LIFETIME_CLASS(SwitcherObjectAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  /// Raised after every switch.
  engine::Event<> OnSwitch;
  /// Invoked when the switch turns on / off.
  engine::Event<> OnAction;
  engine::Event<> OffAction;
  /// Switches whose switching flips this one's state.
  std::vector<SwitcherObjectAbility*> swithersGroup;
  /// Content form of the actions: shown when the switch turns on and hidden when
  /// it turns off (`onObjects`), and the other way round (`offObjects`).
  std::vector<engine::GameObject*> onObjects;
  std::vector<engine::GameObject*> offObjects;

  bool IsOn() const { return _isOn; }
  /// Switches once: off → on (OnAction), on → off (OffAction), then OnSwitch.
  void Switch();

 protected:
  void Initialize() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Dispose() override;

 private:
  void OnDamaged(HealthAbility* health, Damage damage);
  void GroupFlip();
  void ShowObjects(bool on);

  HealthAbility* _health = nullptr;
  std::vector<int32_t> _groupIds;  // instance ids of swithersGroup, taken at initialization
  bool _isOn = false;
};

}  // namespace Kelvash::Character::Ability
