#pragma once
// Hears one fighter's strike start on its animator (the clip event that opens the
// striking colliders) and remembers the swing it played, so that a blow that lands
// can cut it short.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"

namespace Kelvash::Character::Ability {
class AttackAbility;
}

namespace Kelvash::Audio {

class CombatSounds;

class SwingListener {
 public:
  explicit SwingListener(CombatSounds& owner) : _owner(owner) {}
  ~SwingListener() { Detach(); }

  /// Listens to the fighter's animator; false if the fighter has none.
  bool Attach(Character::Ability::AttackAbility& attack);
  void Detach();
  /// Held for a fighter; also after that fighter was destroyed unannounced (at quit).
  bool InUse() const { return _inUse; }

  /// The fighter's attack, or null once it is gone.
  Character::Ability::AttackAbility* Attack() const { return _attack.Get(); }
  engine::audio::VoiceHandle& SwingVoice() { return _swing; }

  /// The animator's "StartAttack" event.
  void OnStartAttack();

 private:
  CombatSounds& _owner;
  // Weak: at quit fighters go without the lifetime registry telling anyone.
  engine::Ref<Character::Ability::AttackAbility> _attack;
  bool _inUse = false;
  engine::Ref<engine::Animator> _animator;
  engine::audio::VoiceHandle _swing;
};

}  // namespace Kelvash::Audio
