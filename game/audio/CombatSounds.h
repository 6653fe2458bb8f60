#pragma once
// The fighters' sounds, heard from the abilities' own events (the abilities know
// nothing of sound): a strike that opens its colliders swings; a strike that lands
// cuts its swing short and thumps (a heavy weapon harder, the last step of a combo
// as a finisher); a shield that absorbs a hit clangs; dashes whoosh; items taken
// chime; a fighter beaten down is knocked out, one that drops into the kill zone
// falls off with a whistle; harm from hazards thumps heavily; a box that is beaten
// bursts.
//
// Every fighter ability is perceived through the lifetime registry when it is
// initialised and let go when it is disposed, so fighters spawned at any time are
// covered. Subscribing happens at spawn; playing allocates nothing.
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "game/audio/GameSoundIds.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/PickUpAbility.h"

namespace Kelvash::Audio {

class ArenaSounds;
class EffectPlayer;
class SwingListener;

class CombatSounds final : public Torvane::LifetimeManagement::ILifetimePerceiver<Character::Ability::AttackAbility>,
                           public Torvane::LifetimeManagement::ILifetimePerceiver<Character::Ability::HealthAbility>,
                           public Torvane::LifetimeManagement::ILifetimePerceiver<DashAbility>,
                           public Torvane::LifetimeManagement::ILifetimePerceiver<Character::Ability::PickUpAbility> {
 public:
  /// A weapon step dealing at least this much damage lands as a heavy hit.
  static constexpr float kHeavyDamage = 9.0f;

  /// `arena` hears the boxes (fighter-like units that burst instead of going down).
  CombatSounds(EffectPlayer& player, const GameSoundIds& ids, ArenaSounds& arena);
  ~CombatSounds() override;

  /// Starts perceiving the fighters' abilities (those alive now included).
  void Start();
  void Stop();

  void OnInitialized(Character::Ability::AttackAbility* attack) override;
  void OnDisposed(Character::Ability::AttackAbility* attack) override;
  void OnInitialized(Character::Ability::HealthAbility* health) override;
  void OnDisposed(Character::Ability::HealthAbility* health) override;
  void OnInitialized(DashAbility* dash) override;
  void OnDisposed(DashAbility* dash) override;
  void OnInitialized(Character::Ability::PickUpAbility* pickUp) override;
  void OnDisposed(Character::Ability::PickUpAbility* pickUp) override;

  // The abilities' events.
  void OnHit(Character::Ability::AttackAbility* attack, Character::Ability::Damage damage);
  void OnKilled(Character::Ability::HealthAbility* health, Character::Ability::Damage damage);
  void OnDamaged(Character::Ability::HealthAbility* health, Character::Ability::Damage damage);
  void OnBlocked(Character::Ability::HealthAbility* health, Character::Ability::Damage damage);
  void OnDash(DashAbility* dash);
  void OnPickUp(Character::Ability::PickUpAbility* pickUp);

  /// The effect a landed blow of this attack plays now.
  engine::audio::SoundId HitSoundFor(const Character::Ability::AttackAbility& attack) const;

 private:
  friend class SwingListener;
  void Swing(SwingListener& listener);
  SwingListener* ListenerOf(const Character::Ability::AttackAbility* attack);

  EffectPlayer& _player;
  GameSoundIds _ids;
  ArenaSounds& _arena;
  bool _started = false;
  // One per fighter with an attack, reused as fighters come and go.
  std::vector<std::unique_ptr<SwingListener>> _swings;
};

}  // namespace Kelvash::Audio
