/*
 * Runs a breakable box through its cycle: intact, burst, switched off and intact again. The Killed
 * event of the unit's HealthAbility leads to Break, which frees the fragments, asks the item
 * manager for a weapon and starts the routine that later deactivates the unit and calls ResetBox.
 * The weapon is remembered together with its placement serial, so that deactivation only takes
 * back the placing this box made.
 */
#include "game/level/obstacle/Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/PhysicsReserve.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/di/ServiceScope.h"
#include "game/level/thing/ThingManager.h"

namespace Kelvash::Level {

using engine::Vec3;

void Box::Inject(Core::ServiceScope& scope) { _thingManager = scope.TryResolve<Thing::ThingManager>(); }

void Box::Initialize() {
  _startPositions.clear();
  for (engine::Rigidbody* part : Parts) {
    // An empty slot still gets an entry, which keeps _startPositions index for index with Parts.
    _startPositions.push_back(part ? part->GetTransform().Position() : Vec3(0.0f));
    if (!part) continue;
    part->SetIsKinematic(true);
    // The debris first comes on when the box breaks, mid-fight: its physics
    // records are made now.
    engine::ReservePhysicsRecords(GetEngine(), part->GetGameObject());
  }
  // Has to follow the loop above, because ResetBox moves the fragments to the positions recorded
  // there.
  ResetBox();
  _health = GetAbility<Character::Ability::HealthAbility>();
  if (auto* health = _health.Get()) health->Killed.Add<&Box::OnKilled>(this);
}

void Box::Dispose() {
  if (auto* health = _health.Get()) health->Killed.Remove<&Box::OnKilled>(this);
  _health.Reset();
}

void Box::OnKilled(Character::Ability::HealthAbility* /*health*/, Character::Ability::Damage damage) {
  Break(damage.SourcePosition);
}

void Box::ResetBox() {
  _isBurst = false;
  if (FullObject) FullObject->SetActive(true);
  if (PartObject) PartObject->SetActive(false);
  for (size_t i = 0; i < Parts.size(); ++i) {
    engine::Rigidbody* part = Parts[i];
    if (!part) continue;
    part->SetIsKinematic(true);
    part->GetTransform().SetPositionAndRotation(i < _startPositions.size() ? _startPositions[i] : Vec3(0.0f),
                                                engine::QuatIdentity);
  }
  if (MainCollider) MainCollider->SetEnabled(true);
}

void Box::Break(Vec3 position) {
  // Later calls during the same burst do nothing, so there is one push, one weapon and one timer
  // until ResetBox clears the flag.
  if (_isBurst) return;
  _isBurst = true;
  if (MainCollider) MainCollider->SetEnabled(false);
  const Vec3 here = GetTransform().Position();
  // Horizontally away from the source; a source straight above gives no push.
  const Vec3 direction = engine::Vec::Normalized(Vec3(here.x - position.x, 0.0f, here.z - position.z));
  if (FullObject) FullObject->SetActive(false);
  if (PartObject) PartObject->SetActive(true);
  for (engine::Rigidbody* part : Parts) {
    if (!part) continue;
    // A kinematic body ignores forces, so this comes before AddForce.
    part->SetIsKinematic(false);
    part->AddForce(direction * kBurstForce);
  }
  if (_thingManager) {
    if (Items::GloveItem* glove = _thingManager->GetGlove(here)) {
      _glove = glove;
      // The serial identifies this placing; the pointer alone would still match after the same
      // item was placed again elsewhere.
      _gloveSerial = glove->PlacementSerial();
    }
  } else {
    engine::Log::Warning("A box has no item manager; it drops no weapon", this);
  }
  StartRoutine(SwitchOffLater());
}

engine::Routine Box::SwitchOffLater() {
  co_await engine::Wait::Seconds(TimeDestroy);
  if (Character::CharacterUnit* unit = Unit()) unit->GetGameObject().SetActive(false);
  ResetBox();
}

Items::GloveItem* Box::Glove() const {
  Items::GloveItem* glove = _glove.Get();
  if (!glove || glove->PlacementSerial() != _gloveSerial || !glove->GetGameObject().ActiveSelf()) return nullptr;
  return glove;
}

void Box::OnDeactivated() {
  if (Items::GloveItem* glove = Glove()) glove->Deactivate();
  _glove.Reset();
}

}  // namespace Kelvash::Level
