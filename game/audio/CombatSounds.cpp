/*
 * Plays effects in answer to the events of attack, health, dash and pick-up abilities. Start
 * registers with the lifetime registry, whose OnInitialized and OnDisposed calls add and remove
 * the event handlers in pairs. An attack is also given a SwingListener from a reusable pool; it
 * holds the voice of the current whoosh so that a landed hit can cut it short. The death of a box
 * is passed on to the arena sounds. Stop undoes all of this.
 */
#include "game/audio/CombatSounds.h"

#include "framework/lifetime_management/Lifetime.h"
#include "game/audio/ArenaSounds.h"
#include "game/audio/EffectPlayer.h"
#include "game/audio/SwingListener.h"
#include "game/character/CharacterUnit.h"
#include "game/level/obstacle/Box.h"

namespace Kelvash::Audio {

using Character::Ability::AttackAbility;
using Character::Ability::Damage;
using Character::Ability::HealthAbility;
using Character::Ability::PickUpAbility;
using Torvane::LifetimeManagement::ILifetimePerceiver;
using Torvane::LifetimeManagement::Lifetime;

namespace {
// Without a unit the sound is placed at the origin.
engine::Vec3 PositionOf(const Character::CharacterUnit* unit) { return unit ? unit->Position() : engine::Vec3(0.0f); }
}  // namespace

CombatSounds::CombatSounds(EffectPlayer& player, const GameSoundIds& ids, ArenaSounds& arena)
    : _player(player), _ids(ids), _arena(arena) {
  _swings.reserve(32);
}

// Events and the registry hold this object's address, so both must be let go before it is gone.
CombatSounds::~CombatSounds() { Stop(); }

void CombatSounds::Start() {
  if (_started) return;
  _started = true;
  Lifetime::AddPerceiver<AttackAbility>(static_cast<ILifetimePerceiver<AttackAbility>*>(this));
  Lifetime::AddPerceiver<HealthAbility>(static_cast<ILifetimePerceiver<HealthAbility>*>(this));
  Lifetime::AddPerceiver<DashAbility>(static_cast<ILifetimePerceiver<DashAbility>*>(this));
  Lifetime::AddPerceiver<PickUpAbility>(static_cast<ILifetimePerceiver<PickUpAbility>*>(this));
}

void CombatSounds::Stop() {
  if (!_started) return;
  _started = false;
  // Perceivers are told of every live instance's disposal on removal only on request;
  // let go of the subscriptions here ourselves (of the attacks still alive: at quit
  // fighters go without the registry telling anyone).
  Lifetime::RemovePerceiver<AttackAbility>(static_cast<ILifetimePerceiver<AttackAbility>*>(this));
  Lifetime::RemovePerceiver<HealthAbility>(static_cast<ILifetimePerceiver<HealthAbility>*>(this));
  Lifetime::RemovePerceiver<DashAbility>(static_cast<ILifetimePerceiver<DashAbility>*>(this));
  Lifetime::RemovePerceiver<PickUpAbility>(static_cast<ILifetimePerceiver<PickUpAbility>*>(this));
  // The fighters that live on no longer reach this object.
  if (auto* list = Lifetime::GetList<HealthAbility>())
    for (int i = 0; i < list->Count(); ++i) OnDisposed((*list)[i]);
  // The list may be null, so each kind is checked before its walk. OnDisposed is called here only
  // to drop the handlers; the abilities themselves live on.
  if (auto* list = Lifetime::GetList<DashAbility>())
    for (int i = 0; i < list->Count(); ++i) OnDisposed((*list)[i]);
  if (auto* list = Lifetime::GetList<PickUpAbility>())
    for (int i = 0; i < list->Count(); ++i) OnDisposed((*list)[i]);
  for (auto& swing : _swings) {
    if (!swing->InUse()) continue;
    // A listener can be in use with its attack already gone: there is no event to leave then, but
    // it is still detached.
    if (AttackAbility* attack = swing->Attack()) attack->OnHit.Remove<&CombatSounds::OnHit>(this);
    swing->Detach();
  }
}

// --- attacks ---------------------------------------------------------------

void CombatSounds::OnInitialized(AttackAbility* attack) {
  attack->OnHit.Add<&CombatSounds::OnHit>(this);
  SwingListener* free = nullptr;
  // A listener whose attack has vanished counts as free too, and is detached before it is attached
  // again.
  for (auto& swing : _swings)
    if (!swing->InUse() || !swing->Attack()) {
      swing->Detach();
      free = swing.get();
      break;
    }
  if (!free) {
    // The vector holds pointers, so growing past the reserved 32 does not move listeners already
    // in use.
    _swings.push_back(std::make_unique<SwingListener>(*this));
    free = _swings.back().get();
  }
  free->Attach(*attack);
}

void CombatSounds::OnDisposed(AttackAbility* attack) {
  attack->OnHit.Remove<&CombatSounds::OnHit>(this);
  if (SwingListener* listener = ListenerOf(attack)) listener->Detach();
}

// Expects a real attack: null would match a listener that has none.
SwingListener* CombatSounds::ListenerOf(const AttackAbility* attack) {
  for (auto& swing : _swings)
    if (swing->Attack() == attack) return swing.get();
  return nullptr;
}

void CombatSounds::Swing(SwingListener& listener) {
  AttackAbility* attack = listener.Attack();
  // A strike started while the attack is held off opens no colliders: nothing swings.
  if (!attack || !attack->IsActive()) return;
  listener.SwingVoice() = _player.PlayAt(_ids.swing, PositionOf(attack->Unit()));
}

// The finisher is tested before the damage, so it wins over a heavy hit. With three steps, last is
// 2: step 2 is the finisher, while steps 0 and 1 go by damage, 9 sounding heavy and 8 plain. A
// weapon with a single step has last at 0 and never plays the finisher.
engine::audio::SoundId CombatSounds::HitSoundFor(const AttackAbility& attack) const {
  const ::Weapon* weapon = attack.CurWeapon();
  if (!weapon || weapon->ComboAttacks.empty()) return _ids.hit;
  const int step = attack.ComboAttackNum();
  const int last = static_cast<int>(weapon->ComboAttacks.size()) - 1;
  if (last > 0 && step >= last) return _ids.comboFinisher;
  if (weapon->ComboAttacks[static_cast<size_t>(step)].Damage >= kHeavyDamage) return _ids.heavyHit;
  return _ids.hit;
}

void CombatSounds::OnHit(AttackAbility* attack, Damage damage) {
  if (SwingListener* listener = ListenerOf(attack)) {
    _player.Stop(listener->SwingVoice());  // the blow lands: its whoosh gives way to the thump
    // Clearing the handle leaves a second hit of the same swing with no old voice to stop.
    listener->SwingVoice() = {};
  }
  _player.PlayAt(HitSoundFor(*attack), damage.SourcePosition);
}

// --- health ----------------------------------------------------------------

void CombatSounds::OnInitialized(HealthAbility* health) {
  health->Killed.Add<&CombatSounds::OnKilled>(this);
  health->Damaged.Add<&CombatSounds::OnDamaged>(this);
  health->Blocked.Add<&CombatSounds::OnBlocked>(this);
}

void CombatSounds::OnDisposed(HealthAbility* health) {
  health->Killed.Remove<&CombatSounds::OnKilled>(this);
  health->Damaged.Remove<&CombatSounds::OnDamaged>(this);
  health->Blocked.Remove<&CombatSounds::OnBlocked>(this);
}

void CombatSounds::OnKilled(HealthAbility* health, Damage damage) {
  // A box has health as fighters do, so it is sorted out first and gets no knockout sound.
  if (Level::Box* box = health->GetAbility<Level::Box>()) {
    _arena.BoxBurst(*box);
    return;
  }
  // The kill zone's harm has no source and reaches even a dashing fighter.
  const bool fellOff = !damage.Source && damage.DamageInDeactivated;
  _player.PlayAt(fellOff ? _ids.fallOff : _ids.knockout, PositionOf(health->Unit()));
}

// Health that is no longer alive stays silent here, as OnKilled has the sound for a death.
void CombatSounds::OnDamaged(HealthAbility* health, Damage damage) {
  // Blows between fighters sound through OnHit; here only harm from the arena itself.
  if (damage.Source || damage.DamageInDeactivated || !health->IsAlive()) return;
  _player.PlayAt(_ids.heavyHit, PositionOf(health->Unit()));
}

void CombatSounds::OnBlocked(HealthAbility* health, Damage) { _player.PlayAt(_ids.block, PositionOf(health->Unit())); }

// --- dash and pick-up ------------------------------------------------------

void CombatSounds::OnInitialized(DashAbility* dash) { dash->OnDash.Add<&CombatSounds::OnDash>(this); }
void CombatSounds::OnDisposed(DashAbility* dash) { dash->OnDash.Remove<&CombatSounds::OnDash>(this); }
void CombatSounds::OnDash(DashAbility* dash) { _player.PlayAt(_ids.dash, PositionOf(dash->Unit())); }

void CombatSounds::OnInitialized(PickUpAbility* pickUp) { pickUp->OnPickUp.Add<&CombatSounds::OnPickUp>(this); }
void CombatSounds::OnDisposed(PickUpAbility* pickUp) { pickUp->OnPickUp.Remove<&CombatSounds::OnPickUp>(this); }
// Heard where the fighter stands, not at the item's own position.
void CombatSounds::OnPickUp(PickUpAbility* pickUp) { _player.PlayAt(_ids.pickup, PositionOf(pickUp->Unit())); }

}  // namespace Kelvash::Audio
