#include "game/character/ability/HealthAbility.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/ability/BuffAbility.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/RigStabilizationAbility.h"
#include "game/character/ability/RotationAbilit.h"

namespace Kelvash::Character::Ability {

namespace {
int32_t SourceId(const engine::Ref<CharacterUnit>& source) { return source.Id(); }
int32_t SourceId(const CharacterUnit* source) { return source ? source->GetInstanceID() : 0; }
}  // namespace

void HealthAbility::Construct() {
  _isAlive = true;
  _health = _startHealth;
  _buffAbility = GetAbility<BuffAbility>();
  // Few attackers are ever blocked at once; a reserve keeps hits free of allocation.
  _ignoreSourceList.reserve(8);
}

float HealthAbility::NormalizedHealth() const { return _startHealth > 0.0f ? _health / _startHealth : 0.0f; }

void HealthAbility::SetStartHealth(float v) {
  // A fraction of nothing is undefined: a fighter without full health so far gets it whole.
  _health = _startHealth > 0.0f ? _health / _startHealth * v : v;
  _startHealth = v;
}

bool HealthAbility::IsSourceIgnored(const CharacterUnit* source) const {
  const int32_t id = SourceId(source);
  const double now = engine::Time::TimeAsDouble();
  for (const IgnoredSource& entry : _ignoreSourceList)
    if (entry.sourceId == id && now < entry.until) return true;
  return false;
}

void HealthAbility::PruneIgnored(double now) {
  for (size_t i = _ignoreSourceList.size(); i-- > 0;)
    if (now >= _ignoreSourceList[i].until) {
      _ignoreSourceList[i] = _ignoreSourceList.back();
      _ignoreSourceList.pop_back();
    }
}

bool HealthAbility::Damage(DamageRecord damage) {
  if (!IsActive() && !damage.DamageInDeactivated) return false;
  const double now = engine::Time::TimeAsDouble();
  PruneIgnored(now);
  // The block is keyed by the source's id, so a destroyed attacker still counts as itself
  // and every sourceless harm shares one entry (id 0).
  const int32_t sourceId = SourceId(damage.Source);
  for (const IgnoredSource& entry : _ignoreSourceList)
    if (entry.sourceId == sourceId) return false;
  // Blocked from here on, whatever the later checks decide (absorbed, negative, dead).
  _ignoreSourceList.push_back({sourceId, now + kIgnoreSourceTime});

  if (!(_health > 0.0f)) return false;
  if (damage.DamageValue < 0.0f) {
    engine::Log::Exception(std::invalid_argument("Damage cannot be negative"), this);
    return false;
  }
  if (_buffAbility && _buffAbility->TryRemoveBuff(TypeBuff::Shield)) {
    Blocked.Invoke(this, damage);
    return false;
  }

  _health = std::max(_health - damage.DamageValue, 0.0f);
  if (_health <= 0.0f) {
    _isAlive = false;
    Killed.Invoke(this, damage);
    HoldLocomotionOff();
  }
  Damaged.Invoke(this, damage);
  Changed.Invoke(this);
  return true;
}

void HealthAbility::HoldLocomotionOff() {
  if (auto* a = GetAbility<RigStabilizationAbility>()) a->AddDeactivator(this);
  if (auto* a = GetAbility<MovementAbility>()) a->AddDeactivator(this);
  if (auto* a = GetAbility<RotationAbilit>()) a->AddDeactivator(this);
  if (auto* a = GetAbility<DashAbility>()) a->AddDeactivator(this);
}

}  // namespace Kelvash::Character::Ability
