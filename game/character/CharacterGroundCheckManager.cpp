/*
 * Keeps one entry per transform, filled and emptied by the lifetime callbacks, and turns the
 * entries into a single batch each tick. Command i, result i and entry i belong together through
 * all of Tick, so the entry list must not change between its passes. An entry is erased with its
 * last object, which is why objects.front() can be used without a check.
 */
#include "game/character/CharacterGroundCheckManager.h"

#include <algorithm>
#include <span>

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/lifetime_management/Lifetime.h"

namespace Kelvash::Character {

using Torvane::LifetimeManagement::Lifetime;

void CharacterGroundCheckManager::Initialize() {
  if (_registered) return;
  _registered = true;
  Lifetime::AddPerceiver<IGroundChecked>(this);
}

void CharacterGroundCheckManager::Dispose() {
  if (!_registered) return;
  _registered = false;
  Lifetime::RemovePerceiver<IGroundChecked>(this);
  // The lists hold raw pointers and no disposal notices arrive once the perceiver is removed, so
  // they are dropped here.
  _characters.clear();
}

void CharacterGroundCheckManager::OnInitialized(IGroundChecked* obj) {
  engine::Transform* key = obj->Transform();
  for (Entry& e : _characters)
    if (e.transform == key) {
      e.objects.push_back(obj);
      return;
    }
  // The capsule and body start as null; the first tick that needs the body looks it up.
  _characters.push_back(Entry{key, {obj}, nullptr, nullptr});
}

void CharacterGroundCheckManager::OnDisposed(IGroundChecked* obj) {
  engine::Transform* key = obj->Transform();
  for (size_t i = 0; i < _characters.size(); ++i) {
    std::vector<IGroundChecked*>& list = _characters[i].objects;
    if (_characters[i].transform != key) continue;
    if (auto it = std::find(list.begin(), list.end(), obj); it != list.end()) list.erase(it);
    // Erasing shifts the later entries down by one, so the loop must not go on with this index;
    // the return below ends it.
    if (list.empty()) _characters.erase(_characters.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  // A disposal for a transform that was never probed is ignored.
}

engine::Rigidbody* CharacterGroundCheckManager::BodyOf(Entry& entry, engine::CapsuleCollider* capsule) {
  if (entry.capsule != capsule) {  // looked up once per capsule, not every frame
    entry.capsule = capsule;
    entry.body = capsule->AttachedRigidbody();
  }
  return entry.body.Get();
}

size_t CharacterGroundCheckManager::CountFor(const engine::Transform* transform) const {
  for (const Entry& e : _characters)
    if (e.transform == transform) return e.objects.size();
  return 0;
}

void CharacterGroundCheckManager::Tick() {
  const size_t n = _characters.size();
  // Resized before the early return, so with no fighters left LastCommands() is empty.
  _commands.resize(n);
  _results.resize(n);
  if (n == 0) return;
  engine::PhysicsWorld* world = _world;
  if (!world)
    if (const engine::Transform* fighter = _characters.front().objects.front()->Transform())
      world = engine::PhysicsWorld::Of(fighter->GetEngine());
  // Without a world nothing is written back, and each object keeps its earlier grounded state.
  if (!world) return;

  for (size_t i = 0; i < n; ++i) {
    engine::CapsuleCollider* capsule = _characters[i].objects.front()->CapsuleCollider();
    engine::SpherecastCommand& cmd = _commands[i];
    if (!capsule) {
      // The slot is filled rather than skipped to keep the indices aligned; this fighter ends up
      // not grounded.
      cmd = engine::SpherecastCommand({}, 0.0f, engine::Vec3(0.0f), 0.0f, kLayerMask);  // hits nothing
      continue;
    }
    // A capsule of radius 0.5 and height 2 gives a sphere of radius 0.3 that travels 1.2 down, so
    // its lowest point ends 1.5 below the centre.
    cmd = engine::SpherecastCommand(capsule->GetTransform().TransformPoint(capsule->Center()),
                                    capsule->Radius() * kRadiusFactor, engine::Vec3(0.0f, -1.0f, 0.0f),
                                    capsule->Height() * kDistanceFactor, kLayerMask);
    // The probe starts inside the fighter's own body, which it could never report:
    // leaving the body out before the shape tests is most of the probe's saving.
    if (_ignoreOwnBody) cmd.ignoreBody = BodyOf(_characters[i], capsule);
  }
  // The buffer is reused, so hits from the previous tick are cleared before the cast.
  for (engine::RaycastHit& hit : _results) hit.Clear();
  world->SphereCastBatchClosedForm(std::span<const engine::SpherecastCommand>(_commands),
                                   std::span<engine::RaycastHit>(_results));

  for (size_t i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = _results[i];
    const engine::Collider* collider = hit.GetCollider();
    const bool grounded = collider && !collider->IsTrigger();
    for (IGroundChecked* obj : _characters[i].objects) {
      obj->SetIsGrounded(grounded);
      obj->SetSpherecastHitInfo(hit);
    }
  }
}

}  // namespace Kelvash::Character
