#include "game/character/ability/GetCollisionHitAbility.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/character/ability/RotationAbilit.h"

using Kelvash::Character::Ability::AttackAbility;
using Kelvash::Character::Ability::CharacterAnimatorAbility;
using Kelvash::Character::Ability::MovementAbility;
using Kelvash::Character::Ability::PlayerAbility;
using Kelvash::Character::Ability::RotationAbilit;

GetCollisionHitAbility::GetCollisionHitAbility() {
  // Stuns overlap only a few at a time; the reserve keeps hits free of allocation.
  _stunEnds.reserve(8);
}

void GetCollisionHitAbility::GetHit(engine::Vec3 attackVector, float animPauseTime, float stunTime) {
  // A newer hit replaces a push still waiting: the old velocity is never applied.
  const bool cancelled = _pushPending;
  _pushPending = false;

  engine::Rigidbody* body = nullptr;
  if (Unit() && Unit()->PhysicsCharacter()) body = Unit()->PhysicsCharacter()->Rigidbody();
  // Horizontal push; the vertical speed of this very moment is kept.
  const float vy = body ? body->Velocity().y : 0.0f;
  _pushVelocity = engine::Vec3(attackVector.x, vy, attackVector.z);

  const double now = engine::Time::TimeAsDouble();
  if (animPauseTime > 0.0f) {
    SetHitAnimationSpeed(0.0f);
    _pushPending = true;
    _pushAt = now + animPauseTime;
  } else {
    // The cancelled hit-stop will not end on its own: let the animation run again.
    if (cancelled) SetHitAnimationSpeed(1.0f);
    ApplyPush();
  }

  if (!GetAbility<PlayerAbility>()) {
    // A bot: helpless for stunTime, no hit animation.
    SetStunHolds(true);
    _stunEnds.push_back(now + stunTime);
  } else {
    // The player is never stunned; mid-strike it keeps the attack animation.
    auto* attack = GetAbility<AttackAbility>();
    if (!attack || !attack->InAttack())
      if (auto* animator = GetAbility<CharacterAnimatorAbility>()) animator->SetHitAnimation();
  }
  RefreshUpdates();
}

void GetCollisionHitAbility::OnUpdate() {
  const double now = engine::Time::TimeAsDouble();
  if (_pushPending && now >= _pushAt) {
    _pushPending = false;
    SetHitAnimationSpeed(1.0f);
    ApplyPush();
  }
  // Each stun's end frees the bot, so overlapping stuns do not stack.
  for (size_t i = 0; i < _stunEnds.size();) {
    if (now >= _stunEnds[i]) {
      SetStunHolds(false);
      _stunEnds.erase(_stunEnds.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  RefreshUpdates();
}

void GetCollisionHitAbility::ApplyPush() {
  if (!Unit() || !Unit()->PhysicsCharacter()) return;
  if (engine::Rigidbody* body = Unit()->PhysicsCharacter()->Rigidbody()) body->SetVelocity(_pushVelocity);
}

void GetCollisionHitAbility::SetStunHolds(bool hold) {
  Torvane::UnitFramework::IAbilityBase* held[] = {GetAbility<MovementAbility>(), GetAbility<RotationAbilit>(),
                                                  GetAbility<DashAbility>(), GetAbility<AttackAbility>()};
  for (Torvane::UnitFramework::IAbilityBase* ability : held) {
    if (!ability) continue;
    if (hold)
      ability->AddDeactivator(this);
    else
      ability->RemoveDeactivator(this);
  }
}

void GetCollisionHitAbility::SetHitAnimationSpeed(float speed) {
  if (auto* animator = GetAbility<CharacterAnimatorAbility>()) animator->SetHitAnimationSpeed(speed);
}

void GetCollisionHitAbility::RefreshUpdates() {
  const bool want = _pushPending || !_stunEnds.empty();
  if (want == _updating) return;
  _updating = want;
  if (want)
    Torvane::TimeManagement::EnableUpdates(this);
  else
    Torvane::TimeManagement::DisableUpdates(this);
}

void GetCollisionHitAbility::Dispose() {
  // Leaving the unit: nothing pending may land on it later.
  _pushPending = false;
  _stunEnds.clear();
  RefreshUpdates();
}

void GetCollisionHitAbility::Destroy() {
  _pushPending = false;
  _stunEnds.clear();
  RefreshUpdates();
}
