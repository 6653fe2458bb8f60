/*
 * Reacts to trigger contacts of the fighter's body while the ability is active, looking for item
 * components on the touched object. A taken item is applied first, then deactivated, then
 * announced through OnPickUp.
 */
#include "game/character/ability/PickUpAbility.h"

#include "engine/physics/Collider.h"
#include "game/character/GloveItem.h"
#include "game/character/ItemBuff.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BuffAbility.h"

namespace Kelvash::Character::Ability {

void PickUpAbility::Initialize() { _buffAbility = GetAbility<BuffAbility>(); }

void PickUpAbility::OnActivated() {
  if (PhysicsCharacter* body = Unit()->PhysicsCharacter()) {
    body->TriggerEnterActivate.Add<&PickUpAbility::OnTriggerEnterActivate>(this);
    _subscribed = true;
  }
}

void PickUpAbility::OnDeactivated() {
  // The flag records whether OnActivated found a body and subscribed, so removal only follows an
  // actual subscription.
  if (!_subscribed) return;
  _subscribed = false;
  if (PhysicsCharacter* body = Unit() ? Unit()->PhysicsCharacter() : nullptr)
    body->TriggerEnterActivate.Remove<&PickUpAbility::OnTriggerEnterActivate>(this);
}

void PickUpAbility::OnTriggerEnterActivate(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (auto* item = object.GetComponent<Items::ItemBuff>()) {
    // Without a BuffAbility the item stays active and no event is raised.
    if (_buffAbility) {
      _buffAbility->AddBuff(item->Buff);
      item->Deactivate();
      OnPickUp.Invoke(this);
    }
  }
  // This is not an else branch: an object carrying both components is handled as both.
  if (auto* glove = object.GetComponent<Items::GloveItem>()) {
    if (!glove->HasLooks()) return;
    // An unknown id throws here, before the item is taken away.
    if (auto* attack = GetAbility<AttackAbility>()) attack->SetWeapon(glove->GloveInfo().ID);
    glove->Deactivate();
    OnPickUp.Invoke(this);
  }
}

}  // namespace Kelvash::Character::Ability
