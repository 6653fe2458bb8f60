#include "game/level/obstacle/BrokenLet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/character/CharacterUnit.h"
#include "game/core/di/ServiceScope.h"
#include "game/level/thing/ThingManager.h"

namespace Kelvash::Level {

void BrokenLet::Awake() {
  StandUp(Collider);
  for (engine::GameObject* element : ActiveElements)
    if (element) element->SetActive(true);
  if (ParticleSystem) ParticleSystem->Stop(true);
}

void BrokenLet::Inject(Core::ServiceScope& scope) { _thingManager = scope.TryResolve<Thing::ThingManager>(); }

void BrokenLet::OnCollisionEnter(const engine::Collision& collision) {
  if (BreakImpactSpeed <= 0.0f || engine::Vec::Magnitude(collision.RelativeVelocity()) < BreakImpactSpeed) return;
  const engine::GameObject* other = collision.GetGameObject();
  if (other && other->GetComponentInParent<Character::CharacterUnit>()) Break();
}

void BrokenLet::Break() {
  // Once only: a second call would drop a second item. An obstacle gone with its
  // ring is not standing either.
  if (_isBroken || !IsActive()) return;
  _isBroken = true;
  // Out of its cell first, so that the rebuilt navigation mesh leaves it out.
  if (BaseLevelMap* map = BaseLevelMap::Instance()) map->TurnOffLet(*this);
  SetIsActive(false);
  for (engine::GameObject* element : ActiveElements)
    if (element) element->SetActive(false);
  // The solid box goes with the visible parts: the navigation mesh no longer holds
  // it, so a box left standing would be an invisible wall the bots walk into.
  if (engine::BoxCollider* box = Collider.Get()) box->SetEnabled(false);
  if (ParticleSystem) ParticleSystem->Play(true);
  DropThing();
}

void BrokenLet::DropThing() {
  if (!_thingManager) {
    engine::Log::Warning("A broken obstacle has no item manager; it drops nothing", this);
    return;
  }
  engine::PrefabPtr thing = _thingManager->GetDropThing();
  if (!thing) return;
  Torvane::LifetimeManagement::LifetimePool::GetInstance(thing, nullptr, GetPosition(), engine::QuatIdentity);
}

}  // namespace Kelvash::Level
