/*
 * A button press only asks the animator for an attack; the clip events then call back here to open
 * the current step's colliders, push the body, spawn effects and close the step. Those handlers
 * share _comboAttackNum, the index into the worn weapon's ComboAttacks, which EndAttack moves on
 * and StartCombo resets. Contacts arrive through the CollisionDetector beside each collider and
 * end in Hit, which applies damage first and goes on only if it was accepted. Hit-stops keep their
 * own list of end times, checked by OnUpdate.
 */
#include "game/character/ability/AttackAbility.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsReserve.h"
#include "engine/physics/Rigidbody.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/CollisionDetector.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/GetCollisionHitAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"

namespace Kelvash::Character::Ability {

namespace {

using Pool = Torvane::LifetimeManagement::LifetimePool;

// Seconds an effect copy is out of the pool.
constexpr float kFxLifetime = 3.0f;
// Copies of each effect one fighter may have out at once: a strike every 0.4 s
// at the quickest, for the 3 s each copy is out.
constexpr int kFxCopiesPerFighter = 8;

// Applies rotation only, so the result keeps the length of the local vector. The physics body's
// facing is preferred, and the unit's own transform serves when there is no body.
engine::Vec3 BodyToWorld(const CharacterUnit& unit, engine::Vec3 local) {
  const PhysicsCharacter* body = unit.PhysicsCharacter();
  const engine::Transform& t = body ? body->GetTransform() : unit.GetTransform();
  return t.Rotation() * local;
}

}  // namespace

void AttackAbility::Construct() {
  // Gives room for eight overlapping hit-stops before a hit has to allocate.
  _hitStopEnds.reserve(8);
  // A template that lists no weapons carries every weapon found on the fighter.
  if (_weapons.empty() && Unit()) Unit()->GetGameObject().GetComponentsInChildren<Weapon>(_weapons, true);
  // A weapon's striking colliders first come on at its first strike, mid-fight
  // (a glove picked up, a combo's last step): their physics records are made now.
  for (Weapon* weapon : _weapons)
    if (weapon) engine::ReservePhysicsRecords(GetEngine(), weapon->GetGameObject());
  if (BaseInput* input = GetAbility<BaseInput>()) {
    input->OnAttackPress.Add<&AttackAbility::AttackPress>(this);
    input->OnAttackRelease.Add<&AttackAbility::AttackRelease>(this);
  }
  if (auto* animatorAbility = GetAbility<CharacterAnimatorAbility>())
    if (engine::Animator* animator = animatorAbility->GetAnimator()) {
      animator->AddEventHandler<&AttackAbility::StartCombo>("StartCombo", this);
      animator->AddEventHandler<&AttackAbility::StartAttack>("StartAttack", this);
      animator->AddEventHandler<&AttackAbility::AttackMove>("AttackMove", this);
      animator->AddEventHandler<&AttackAbility::AttackFxPlay>("AttackFxPlay", this);
      animator->AddEventHandler<&AttackAbility::EndAttack>("EndAttack", this);
      animator->AddEventHandler<&AttackAbility::EndCombo>("EndCombo", this);
    }
  // Has to follow the filling of _weapons, because SetWeapon searches that list and throws when no
  // carried weapon has the default id.
  SetWeapon(DefaultWeaponId);
}

void AttackAbility::Dispose() { ReserveFx(false); }

// Reserved on the first strike rather than at start, so that fighters that never
// strike (and tests without effects) leave the pool alone.
void AttackAbility::ReserveFx(bool on) {
  if (!on) {
    // The negative count gives back exactly what the first strike reserved, since each effect is
    // listed once.
    for (const engine::PrefabPtr& fx : _reservedFx) Pool::Reserve(fx, -kFxCopiesPerFighter);
    _reservedFx.clear();
    return;
  }
  // A filled list means the reservation is already held, so later strikes do not add to it.
  if (!_reservedFx.empty()) return;
  for (Weapon* weapon : _weapons)
    if (weapon)
      for (const Weapon::ComboAttackParameters& step : weapon->ComboAttacks)
        for (const engine::PrefabPtr& fx : step.attackFxs)
          if (fx && std::find(_reservedFx.begin(), _reservedFx.end(), fx) == _reservedFx.end()) {
            // An effect shared between steps or weapons is reserved once: three steps using the
            // same prefab hold 8 copies, not 24.
            _reservedFx.push_back(fx);
            Pool::Reserve(fx, kFxCopiesPerFighter);
          }
}

void AttackAbility::Destroy() {
  StopHitStops();
  // The detectors sit on the weapon's objects and hold handlers bound to this ability, so they
  // must be released before it goes.
  if (_curWeapon) Subscribe(*_curWeapon, false);
}

// Does no checking of its own: it needs a worn weapon with at least one step, and callers test
// _curWeapon first.
const Weapon::ComboAttackParameters& AttackAbility::CurrentStep() const {
  return _curWeapon->ComboAttacks[static_cast<size_t>(_comboAttackNum)];
}

void AttackAbility::Subscribe(Weapon& weapon, bool on) {
  // Covers the colliders of all steps at once, so moving through a combo needs no new
  // subscriptions. A collider without a detector is skipped and reports no contacts here.
  for (Weapon::ComboAttackParameters& step : weapon.ComboAttacks)
    for (engine::Collider* collider : step.AttackColliders) {
      if (!collider) continue;
      auto* detector = collider->GetGameObject().GetComponent<CollisionDetector>();
      if (!detector) continue;
      if (on) {
        detector->CollisionEnter.Add<&AttackAbility::CollisionEnter>(this);
        detector->TriggerEnter.Add<&AttackAbility::TriggerEnter>(this);
      } else {
        detector->CollisionEnter.Remove<&AttackAbility::CollisionEnter>(this);
        detector->TriggerEnter.Remove<&AttackAbility::TriggerEnter>(this);
      }
    }
}

void AttackAbility::SetWeapon(std::string_view weaponID) {
  Weapon* previous = _curWeapon;
  if (previous) Subscribe(*previous, false);
  for (Weapon* weapon : _weapons)
    if (weapon) weapon->GetGameObject().SetActive(false);

  Weapon* found = nullptr;
  for (Weapon* weapon : _weapons)
    if (weapon && weapon->ID == weaponID) {
      // The first match wins when two carried weapons share an id.
      found = weapon;
      break;
    }
  if (!found) throw std::invalid_argument("Cant find weapon with id " + std::string(weaponID));

  // Closes a step that may still be live on the weapon being taken off.
  if (previous) EndAttack();
  // The swap must wait until EndAttack has run, because that call shuts the colliders of whichever
  // weapon _curWeapon points to.
  _curWeapon = found;
  // Keeps the index valid for a shorter combo: index 2 carried over to a weapon with two steps
  // becomes 1.
  _comboAttackNum = std::min(_comboAttackNum, static_cast<int>(found->ComboAttacks.size()) - 1);
  found->GetGameObject().SetActive(true);
  Subscribe(*found, true);
  OnWearWeapon.Invoke();
  // A weapon with no animator of its own leaves the current one in place.
  if (auto* animatorAbility = GetAbility<CharacterAnimatorAbility>())
    if (found->Animator) animatorAbility->SetAnimator(found->Animator);
}

void AttackAbility::AttackPress() {
  if (!IsActive()) return;
  if (auto* animatorAbility = GetAbility<CharacterAnimatorAbility>()) animatorAbility->SetAttackAnim();
  _inAttack = true;
}

void AttackAbility::StartCombo() {
  if (!IsActive()) return;
  _comboAttackNum = 0;
}

// Both branches pass this ability as the holder, so the hold taken in StartAttack is the one that
// EndAttack or OnDeactivated takes back.
void AttackAbility::SetAttackersLocks(bool locked) {
  MovementAbility* movement = GetAbility<MovementAbility>();
  DashAbility* dash = GetAbility<DashAbility>();
  if (locked) {
    if (movement) movement->AddDeactivator(this);
    if (dash) dash->AddDeactivator(this);
  } else {
    if (movement) movement->RemoveDeactivator(this);
    if (dash) dash->RemoveDeactivator(this);
  }
}

void AttackAbility::StartAttack() {
  _inAttack = true;
  if (!IsActive() || !_curWeapon) return;
  SetAttackersLocks(true);
  for (engine::Collider* collider : CurrentStep().AttackColliders)
    if (collider) collider->SetEnabled(true);
}

void AttackAbility::AttackMove() {
  if (!IsActive() || !_curWeapon || !Unit()) return;
  PhysicsCharacter* body = Unit()->PhysicsCharacter();
  if (!body || !body->Rigidbody()) return;
  // Replaces the body's velocity instead of adding to it, so motion from before the event is lost.
  // Move is given in the body's frame and turned to its present facing.
  body->Rigidbody()->SetVelocity(BodyToWorld(*Unit(), CurrentStep().Move));
}

void AttackAbility::AttackFxPlay() {
  if (!_curWeapon) return;
  const Weapon::ComboAttackParameters& step = CurrentStep();
  if (!step.attackFxs.empty()) ReserveFx(true);
  // Each effect appears at each point: two effects and three points take six copies from the pool.
  for (const engine::PrefabPtr& fx : step.attackFxs) {
    if (!fx) continue;
    for (engine::Transform* point : step.attackFxPositions) {
      if (!point) continue;
      // Pooled: a strike takes a copy and hands it back after its lifetime.
      engine::Transform* parent = step.SetFxChild ? point : nullptr;
      engine::GameObject* copy = Pool::GetInstance(fx, parent, point->Position(), point->Rotation());
      if (copy) Pool::RestoreInstance(copy, kFxLifetime);
    }
  }
}

void AttackAbility::EndAttack() {
  // Nothing is closed here while the ability is held off; OnDeactivated does that clean-up itself.
  if (!IsActive() || !_curWeapon) return;
  for (engine::Collider* collider : CurrentStep().AttackColliders)
    if (collider) collider->SetEnabled(false);
  // Moves on but stays on the last step: with three steps the index runs 0, 1, 2 and then remains
  // 2 until StartCombo. The colliders above must be shut first, while the index still names the
  // step that opened them.
  _comboAttackNum = std::min(static_cast<int>(_curWeapon->ComboAttacks.size()) - 1, _comboAttackNum + 1);
  // Tests the index of the step to come, so the special look appears once the second step has
  // ended. A weapon with two steps stops at index 1 and does not show it.
  if (BaseInput* input = GetAbility<BaseInput>()) input->ChangeAttackBtnToSpecial(_comboAttackNum == 2);
  SetAttackersLocks(false);
  _inAttack = false;
}

void AttackAbility::EndCombo() {
  // Resets only the button's look; the step index waits for the next StartCombo.
  if (BaseInput* input = GetAbility<BaseInput>()) input->ChangeAttackBtnToSpecial(false);
}

void AttackAbility::StartHitStop(float seconds) {
  if (auto* animatorAbility = GetAbility<CharacterAnimatorAbility>()) animatorAbility->SetHitAnimationSpeed(0.0f);
  _hitStopEnds.push_back(engine::Time::TimeAsDouble() + seconds);
  // The flag keeps this ability registered once, however many hit-stops overlap.
  if (!_hitStopUpdates) {
    _hitStopUpdates = true;
    Torvane::TimeManagement::EnableUpdates(this);
  }
}

void AttackAbility::OnUpdate() {
  // Each hit-stop restores the speed when it ends; a later one freezes again only
  // when its own hit lands, so overlapping stops never cancel each other.
  const double now = engine::Time::TimeAsDouble();
  for (size_t i = 0; i < _hitStopEnds.size();) {
    if (_hitStopEnds[i] > now) {
      ++i;
      continue;
    }
    // The last entry fills the gap, as order does not matter here. The index stays put so that the
    // moved entry is checked next.
    _hitStopEnds[i] = _hitStopEnds.back();
    _hitStopEnds.pop_back();
    if (auto* animatorAbility = GetAbility<CharacterAnimatorAbility>()) animatorAbility->SetHitAnimationSpeed(1.0f);
  }
  if (_hitStopEnds.empty()) StopHitStops();
}

void AttackAbility::StopHitStops() {
  _hitStopEnds.clear();
  if (_hitStopUpdates) {
    _hitStopUpdates = false;
    Torvane::TimeManagement::DisableUpdates(this);
  }
}

void AttackAbility::OnDeactivated() {
  // The waits belong to the object: switched off, they end without restoring.
  if (!GetGameObject().ActiveInHierarchy()) StopHitStops();
  // Goes through all steps, not just the current one, so that a collider opened under another
  // index is shut too.
  if (_curWeapon)
    for (Weapon::ComboAttackParameters& step : _curWeapon->ComboAttacks)
      for (engine::Collider* collider : step.AttackColliders)
        if (collider) collider->SetEnabled(false);
  // An interrupted strike cannot rely on EndAttack, which returns early while inactive, so
  // movement and dash are freed here.
  SetAttackersLocks(false);
  if (auto* animatorAbility = GetAbility<CharacterAnimatorAbility>()) animatorAbility->SetHitAnimationSpeed(1.0f);
  _inAttack = false;
}

void AttackAbility::CollisionEnter(const engine::Collision& collision) {
  if (!IsActive() || !Unit()) return;
  engine::Rigidbody* other = collision.GetRigidbody();
  if (!other) return;
  const PhysicsCharacter* body = Unit()->PhysicsCharacter();
  // The attacker's own body is ruled out before any unit is looked up.
  if (body && other == body->Rigidbody()) return;
  CharacterUnit* victim = other->GetGameObject().GetComponent<CharacterUnit>();
  if (!victim) return;
  Hit(*victim);
}

void AttackAbility::TriggerEnter(engine::Collider& collider) {
  if (!IsActive() || !Unit()) return;
  // Searches up through the parents, so a collider on one of the attacker's own limbs is
  // recognised as its own.
  if (collider.GetGameObject().GetComponentInParent<CharacterUnit>() == Unit()) return;
  // Looks only on the touched object itself, so a collider on a child object of another fighter
  // does not count as a hit.
  CharacterUnit* victim = collider.GetGameObject().GetComponent<CharacterUnit>();
  if (!victim) return;
  Hit(*victim);
}

void AttackAbility::Hit(CharacterUnit& victim) {
  if (!_curWeapon) return;
  // Read now: the victim's reactions may change the step before we use it again.
  const Weapon::ComboAttackParameters& current = CurrentStep();
  const float value = current.Damage;
  const engine::Vec3 push = current.PushForce;
  const float pause = current.animPauseTime;
  const float stun = current.stunTime;
  Damage damage;
  damage.SourcePosition = Unit()->Position();
  damage.DamageValue = value;
  damage.Source = engine::Ref<CharacterUnit>(Unit());
  damage.DamageInDeactivated = false;

  HealthAbility* health = victim.GetAbility<HealthAbility>();
  // Refused damage ends the hit here: no push, no stun, no freeze and no OnHit.
  if (!health || !health->Damage(damage)) return;
  // The push is turned by the attacker's facing, so the victim is thrown relative to the striker
  // and not to its own direction.
  if (auto* reaction = victim.GetAbility<GetCollisionHitAbility>())
    reaction->GetHit(BodyToWorld(*Unit(), push), pause, stun);
  // A pause of 0 leaves the attacker's animation running, though the victim has still been given
  // its reaction.
  if (pause > 0.0f) StartHitStop(pause);
  OnHit.Invoke(this, damage);
}

}  // namespace Kelvash::Character::Ability
