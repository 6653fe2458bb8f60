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
  bool InUse() const { return _attack != nullptr; }

  Character::Ability::AttackAbility* Attack() const { return _attack; }
  engine::audio::VoiceHandle& SwingVoice() { return _swing; }

  /// The animator's "StartAttack" event.
  void OnStartAttack();

 private:
  CombatSounds& _owner;
  Character::Ability::AttackAbility* _attack = nullptr;
  engine::Ref<engine::Animator> _animator;
  engine::audio::VoiceHandle _swing;
};

}  // namespace Kelvash::Audio
