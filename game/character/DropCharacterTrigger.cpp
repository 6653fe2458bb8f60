/*
 * Deals damage on entry and keeps a list of the bodies whose fighters survived it. Update delivers
 * again to each listed fighter, and an entry leaves the list on death, on exit, or when its unit
 * or collider is gone or out of the world. Deliver's result steers both paths: true means there is
 * nothing left to do for that fighter.
 */
#include "game/character/DropCharacterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/HealthAbility.h"

namespace Kelvash::Character {

using Ability::HealthAbility;

DropCharacterTrigger::DropCharacterTrigger() {
  ReceiveEngineUpdates(engine::EngineUpdates::Frame);
  _inside.reserve(32);
}

bool DropCharacterTrigger::Deliver(CharacterUnit& unit) {
  HealthAbility* health = unit.GetAbility<HealthAbility>();
  if (!health) return true;
  // A dead fighter is finished too, so it gets no further damage.
  if (!health->IsAlive()) return true;
  Ability::Damage damage;
  damage.SourcePosition = engine::Vec3(0.0f);
  damage.DamageValue = kDamage;
  damage.DamageInDeactivated = true;
  health->Damage(damage);
  return !health->IsAlive();
}

void DropCharacterTrigger::OnTriggerEnter(engine::Collider& other) {
  // Only a fighter's main body counts: the unit on the entering collider's own object.
  auto* unit = other.GetGameObject().GetComponent<CharacterUnit>();
  if (!unit || !unit->GetAbility<HealthAbility>()) return;
  if (Deliver(*unit)) return;
  for (const Inside& entry : _inside)
    if (entry.collider.Get() == &other) return;
  _inside.push_back({engine::Ref<engine::Collider>(&other), engine::Ref<CharacterUnit>(unit)});
}

void DropCharacterTrigger::OnTriggerExit(engine::Collider& other) {
  for (size_t i = 0; i < _inside.size(); ++i)
    if (_inside[i].collider.Get() == &other) {
      _inside[i] = _inside.back();
      _inside.pop_back();
      return;
    }
}

void DropCharacterTrigger::Update() {
  for (size_t i = 0; i < _inside.size();) {
    CharacterUnit* unit = _inside[i].unit.Get();
    engine::Collider* collider = _inside[i].collider.Get();
    // A body switched off or destroyed inside the zone leaves without an exit.
    const bool gone = !unit || !collider || !collider->InWorld();
    if (gone || Deliver(*unit)) {
      // The last entry fills the freed slot and i stays put, so that entry is still visited this
      // frame: with three entries, removing slot 0 brings entry 2 there next.
      _inside[i] = _inside.back();
      _inside.pop_back();
      continue;
    }
    ++i;
  }
}

void DropCharacterTrigger::OnDisable() { _inside.clear(); }

}  // namespace Kelvash::Character
