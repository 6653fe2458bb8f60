/*
 * Runs the dash as a press handler plus a routine. The press checks the two end times, starts the
 * routine, holds off the other abilities and switches the physics layer; the routine sets the
 * velocity and animation, waits out the burst, then undoes the hold and the layer. The two halves
 * share the burst's end time and the saved layer, so a change to what one sets must be matched in
 * the other.
 */
#include "game/character/ability/DashAbility.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AutoRotateToTargetAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/RotationAbilit.h"

using namespace engine;
using namespace Kelvash::Character;
using namespace Kelvash::Character::Ability;

namespace {
// "Now is before `t`", with the clock's rounding forgiven.
bool Before(float t) { return Time::TimeSinceStart() < t - DashAbility::kTimeSlack; }
}  // namespace

bool DashAbility::IsDashing() const { return Before(_knockoutEndTime); }

void DashAbility::OnActivated() {
  if (auto* input = GetAbility<BaseInput>()) input->OnDash.Add<&DashAbility::Dash>(this);
}

void DashAbility::OnDeactivated() {
  if (auto* input = GetAbility<BaseInput>()) input->OnDash.Remove<&DashAbility::Dash>(this);
}

void DashAbility::Dash() {
  // With the defaults, a press at 10.0 s bursts until 10.3 s and the next is accepted from 11.0 s.
  if (Before(_knockoutEndTime) || Before(_cooldownEndTime)) return;
  _cooldownEndTime = Time::TimeSinceStart() + _cooldown;
  // The burst's routine belongs to this object; it sets the clock and velocity at once.
  StartRoutine(Burst());
  HoldOthers(true);
  GameObject& unitObject = Unit()->GetGameObject();
  // Saved before the switch, because the routine puts this value back when the burst ends.
  _layerDefault = unitObject.Layer();
  const int dashLayer = Layers::NameToLayer(kDashLayerName);
  if (dashLayer >= 0)
    unitObject.SetLayer(dashLayer);
  else
    Log::Warning("DashAbility: no \"DashUnit\" layer in the physics settings", this);
  OnDash.Invoke(this);
}

// This dash is the key for both adding and removing, so letting go lifts only its own hold.
// Abilities the fighter lacks are skipped.
void DashAbility::HoldOthers(bool hold) {
  Torvane::UnitFramework::IAbilityBase* held[] = {GetAbility<MovementAbility>(), GetAbility<RotationAbilit>(),
                                                  GetAbility<AutoRotateToTargetAbility>(),
                                                  GetAbility<HealthAbility>()};
  for (auto* ability : held) {
    if (!ability) continue;
    if (hold)
      ability->AddDeactivator(this);
    else
      ability->RemoveDeactivator(this);
  }
}

Routine DashAbility::Burst() {
  _knockoutEndTime = Time::TimeSinceStart() + _dashKnockoutDuration;
  PhysicsCharacter* body = Unit()->PhysicsCharacter();
  // The velocity is set once, not every frame. Normalizing the direction makes the starting speed
  // exactly the dash speed.
  if (Rigidbody* rb = body ? body->Rigidbody() : nullptr)
    rb->SetVelocity(Vec::Normalized(Unit()->GetTransform().Forward()) * _dashSpeed);
  CharacterAnimatorAbility* animator = GetAbility<CharacterAnimatorAbility>();
  if (animator) {
    animator->SetHitAnimationSpeed(-1.0f);
    animator->SetDeshAnimation();
  }
  while (Before(_knockoutEndTime)) co_await Wait::NextFrame();
  HoldOthers(false);
  Unit()->GetGameObject().SetLayer(_layerDefault);
  // Control is already back during this wait; only the animation speed is still reversed. By
  // default it recovers 0.8 s after the press, before the 1 s cooldown allows another dash; with a
  // shorter cooldown this reset could fall into the next burst.
  co_await Wait::Seconds(kAnimationRecovery);
  if (animator) animator->SetHitAnimationSpeed(1.0f);
}
