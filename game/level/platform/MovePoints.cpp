#include "game/level/platform/MovePoints.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"
#include "game/character/ability/HealthAbility.h"
#include "game/shell/RandUtils.h"
#include "game/shell/TweenSequenceUtils.h"

namespace Kelvash::Level {

using Utils::TweenSequenceUtils;

void MovePoints::OnEnable() {
  GetTransform().SetLocalPosition(StartPoint);
  // The delay is not kept: switching off during it does not stop the cycle from
  // being built. Targeting this object drops it, untouched, if the mover is destroyed.
  engine::Sequence delay = TweenSequenceUtils::CreateSequence(*this);
  delay.AppendInterval(TimeExpectations).AppendCallback(engine::Delegate<void()>::Bind<&MovePoints::BuildCycle>(this));
  delay.SetTarget(this);
}

void MovePoints::OnDisable() { TweenSequenceUtils::ResetSequence(_seq, true, false); }

void MovePoints::SetDamageOn(bool on) {
  if (engine::Collider* collider = _damageCollider.Get()) collider->SetEnabled(on);
}

void MovePoints::BuildCycle() {
  _seq = TweenSequenceUtils::ReplaceSequence(_seq, *this, true, false);
  // Drawn once per cycle build: every repetition keeps it.
  _pause = IsRandomPause ? Utils::RandUtils::Range(MinTimePause, MaxTimePause) : TimePause;
  engine::Transform& transform = GetTransform();
  _seq.Append(engine::Tweens::LocalMove(transform, EndPoint, Time).OnUpdate([this] { SetDamageOn(true); }));
  _seq.AppendInterval(_pause);
  _seq.Append(engine::Tweens::LocalMove(transform, StartPoint, TimeReturn).OnUpdate([this] { SetDamageOn(false); }));
  if (IntervalIdle) _seq.AppendInterval(kIdleInterval);
  _seq.SetLoops(-1);
  _seq.SetTarget(this);
}

void MovePoints::OnTriggerEnter(engine::Collider& other) {
  auto* unit = other.GetGameObject().GetComponent<Character::CharacterUnit>();
  if (!unit) return;
  auto* health = unit->GetAbility<Character::Ability::HealthAbility>();
  if (!health) return;
  Character::Ability::Damage damage;
  damage.SourcePosition = GetTransform().Position();
  damage.DamageValue = _damage;
  damage.DamageInDeactivated = false;
  health->Damage(damage);
}

}  // namespace Kelvash::Level
