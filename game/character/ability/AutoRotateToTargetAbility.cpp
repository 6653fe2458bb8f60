/*
 * Keeps a list of the other living fighters and turns its own fighter towards the nearest one in
 * range. Lifetime notifications and the Killed event maintain the list, and OnUpdate sorts and
 * reads it. Steering passes control between this ability and RotationAbilit through deactivators,
 * and updates are registered only while this ability is active.
 */
#include "game/character/ability/AutoRotateToTargetAbility.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/RotationAbilit.h"

using namespace engine;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::PhysicsCharacter;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Character::Ability::RotationAbilit;

void AutoRotateToTargetAbility::Initialize() {
  Ability<CharacterUnit>::Initialize();
  if (BaseInput* input = GetAbility<BaseInput>())
    input->OnMoveDirection.Add<&AutoRotateToTargetAbility::OnMoveDirection>(this);
}

void AutoRotateToTargetAbility::Dispose() {
  for (const engine::Ref<HealthAbility>& watched : _watched)
    if (HealthAbility* health = watched.Get()) health->Killed.Remove<&AutoRotateToTargetAbility::OnDeath>(this);
  _watched.clear();
  _targets.clear();
  Ability<CharacterUnit>::Dispose();
}

void AutoRotateToTargetAbility::OnActivated() { Torvane::TimeManagement::EnableUpdates(this); }
void AutoRotateToTargetAbility::OnDeactivated() { Torvane::TimeManagement::DisableUpdates(this); }

void AutoRotateToTargetAbility::OnMoveDirection(Vec3 direction) {
  RotationAbilit* rotation = GetAbility<RotationAbilit>();
  // The comparison is exact, so even a direction of 0.01 counts as steering. BaseInput also sends
  // zero when it is deactivated, which brings automatic facing back.
  if (direction == Vec3(0.0f)) {
    if (rotation) rotation->AddDeactivator(this);
    RemoveDeactivator(this);
  } else {
    if (rotation) rotation->RemoveDeactivator(this);
    AddDeactivator(this);
  }
}

void AutoRotateToTargetAbility::OnInitialized(HealthAbility* health) {
  CharacterUnit* owner = health->Unit();
  if (!owner || owner == Unit() || !health->IsAlive()) return;
  if (std::find(_targets.begin(), _targets.end(), owner) == _targets.end()) {
    _targets.push_back(owner);
    // Grows the sorting buffer along with the target list, so that OnUpdate can fill it without
    // allocating.
    _byDistance.reserve(_targets.capacity());
  }
  if (std::find(_watched.begin(), _watched.end(), engine::Ref<HealthAbility>(health)) == _watched.end()) {
    health->Killed.Add<&AutoRotateToTargetAbility::OnDeath>(this);
    _watched.emplace_back(health);
  }
}

void AutoRotateToTargetAbility::OnDisposed(HealthAbility* health) {
  Forget(health);
  if (auto it = std::find(_watched.begin(), _watched.end(), engine::Ref<HealthAbility>(health)); it != _watched.end()) {
    health->Killed.Remove<&AutoRotateToTargetAbility::OnDeath>(this);
    _watched.erase(it);
  }
}

void AutoRotateToTargetAbility::OnDeath(HealthAbility* health, Kelvash::Character::Ability::Damage /*damage*/) {
  // Drops the target only; the Killed subscription stays until OnDisposed or Dispose removes it.
  Forget(health);
}

void AutoRotateToTargetAbility::Forget(HealthAbility* health) {
  CharacterUnit* owner = health->Unit();
  if (auto it = std::find(_targets.begin(), _targets.end(), owner); it != _targets.end()) _targets.erase(it);
}

void AutoRotateToTargetAbility::OnUpdate() {
  const float dt = Time::DeltaTime();
  CharacterUnit* self = Unit();
  // With no time passed there is no turn to make, and the code below reads the front of the list,
  // so it must not be empty.
  if (dt == 0.0f || !self || _targets.empty()) return;
  const Vec3 own = self->Position();
  // Nearest first. The targets stay in this order for the next frame's sort, so
  // they are sorted whole, the same comparisons on the same keys as ever.
  _byDistance.clear();
  for (CharacterUnit* target : _targets) _byDistance.push_back({Vec::SqrMagnitude(target->Position() - own), target});
  std::sort(_byDistance.begin(), _byDistance.end(),
            [](const ByDistance& a, const ByDistance& b) { return a.sqrDistance < b.sqrDistance; });
  // The sizes match because the buffer was just filled with one entry per target.
  for (size_t i = 0; i < _byDistance.size(); ++i) _targets[i] = _byDistance[i].unit;
  const Vec3 toNearest = _targets.front()->Position() - own;
  // Squares are compared to avoid a root: the limit is 9, so a target exactly 3 units away still
  // counts. Being the nearest, it settles the matter for the rest.
  if (Vec::SqrMagnitude(toNearest) > kRange * kRange) return;
  Vec3 v = toNearest;
  // Caps the length at 1 and leaves shorter offsets alone: 2 units away becomes 1, while 0.5 stays
  // 0.5.
  if (Vec::SqrMagnitude(v) > 1.0f) v = Vec::Normalized(v);
  PhysicsCharacter* body = self->PhysicsCharacter();
  RotationAbilit::TurnTowards(body ? body->GetTransform() : GetTransform(), v, dt);
}
