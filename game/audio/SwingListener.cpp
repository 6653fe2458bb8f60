#include "game/audio/SwingListener.h"

#include "game/audio/CombatSounds.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/CharacterAnimatorAbility.h"

namespace Kelvash::Audio {

namespace {
constexpr const char* kStartAttack = "StartAttack";
}

bool SwingListener::Attach(Character::Ability::AttackAbility& attack) {
  auto* animatorAbility = attack.GetAbility<Character::Ability::CharacterAnimatorAbility>();
  engine::Animator* animator = animatorAbility ? animatorAbility->GetAnimator() : nullptr;
  if (!animator) return false;
  _attack = &attack;
  _inUse = true;
  _animator = animator;
  _swing = {};
  // Registered after the attack's own handler, so the strike is already live when this runs;
  // owned by the attack, so it lapses with it.
  animator->AddEventHandler(kStartAttack, engine::Animator::EventHandler::Bind<&SwingListener::OnStartAttack>(this),
                            &attack);
  return true;
}

void SwingListener::Detach() {
  if (!_inUse) return;
  if (engine::Animator* animator = _animator.Get())
    animator->RemoveEventHandler(kStartAttack, engine::Animator::EventHandler::Bind<&SwingListener::OnStartAttack>(this));
  _inUse = false;
  _attack.Reset();
  _animator.Reset();
  _swing = {};
}

void SwingListener::OnStartAttack() {
  if (_attack.Get()) _owner.Swing(*this);
}

}  // namespace Kelvash::Audio
