#include "game/character/ability/BuffAbility.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/ability/BaseInput.h"

namespace Kelvash::Character::Ability {

BuffAbility::BuffAbility() {
  // Two kinds exist; room for a few more keeps granting free of allocation.
  _activeBuffs.reserve(4);
  _timeBuffs.reserve(4);
}

void BuffAbility::Initialize() { _baseInput = GetAbility<BaseInput>(); }

void BuffAbility::OnActivated() { ClearAll(); }
void BuffAbility::OnDeactivated() { ClearAll(); }
void BuffAbility::Dispose() { SetUpdates(false); }
void BuffAbility::Destroy() { SetUpdates(false); }

void BuffAbility::AddBuff(const Buff& buff) {
  for (Buff& active : _activeBuffs)
    if (active.Type == buff.Type) {
      // Its running time goes on, so the remaining time grows by the new duration.
      active.TimeActive += buff.TimeActive;
      return;
    }
  _activeBuffs.push_back(buff);
  OnAddBuff.Invoke(buff.Type);
  StartAction(buff.Type);
  SetUpdates(true);
}

bool BuffAbility::TryRemoveBuff(TypeBuff type) {
  for (size_t i = 0; i < _activeBuffs.size(); ++i) {
    if (_activeBuffs[i].Type != type) continue;
    _activeBuffs.erase(_activeBuffs.begin() + static_cast<std::ptrdiff_t>(i));
    ForgetRunningTime(type);
    OnRemoveBuff.Invoke(type);
    // No end action: only the shield is ended early, and it has none.
    if (_activeBuffs.empty()) SetUpdates(false);
    return true;
  }
  return false;
}

bool BuffAbility::HasBuff(TypeBuff type) const {
  for (const Buff& b : _activeBuffs)
    if (b.Type == type) return true;
  return false;
}

float BuffAbility::RunningTime(TypeBuff type) const {
  for (const auto& [t, seconds] : _timeBuffs)
    if (t == type) return seconds;
  return 0.0f;
}

void BuffAbility::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  // Last to first, so that removing the current buff leaves the rest of the walk intact.
  for (size_t i = _activeBuffs.size(); i-- > 0;) {
    if (i >= _activeBuffs.size()) continue;  // a handler removed buffs meanwhile
    const Buff buff = _activeBuffs[i];
    float* running = FindRunningTime(buff.Type);
    if (!running) {
      _timeBuffs.emplace_back(buff.Type, 0.0f);
      running = &_timeBuffs.back().second;
    }
    *running += dt;
    const float elapsed = *running;
    OnTimeBuffUpdate.Invoke(buff.Type, buff.TimeActive);
    // A listener may have extended or ended it meanwhile: judge the buff as it is now.
    const Buff* now = nullptr;
    for (const Buff& b : _activeBuffs)
      if (b.Type == buff.Type) now = &b;
    if (!now || elapsed < now->TimeActive) continue;
    EndAction(buff.Type);
    OnRemoveBuff.Invoke(buff.Type);
    ForgetRunningTime(buff.Type);
    for (size_t j = 0; j < _activeBuffs.size(); ++j)
      if (_activeBuffs[j].Type == buff.Type) {
        _activeBuffs.erase(_activeBuffs.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
  }
  if (_activeBuffs.empty()) SetUpdates(false);
}

void BuffAbility::StartAction(TypeBuff type) {
  switch (type) {
    case TypeBuff::Shield: return;
    case TypeBuff::Froze:
      if (_baseInput) _baseInput->AddDeactivator(this);
      return;
  }
  engine::Log::Error("Special Action isn't find for " + std::string(TypeBuffName(type)), this);
}

void BuffAbility::EndAction(TypeBuff type) {
  switch (type) {
    case TypeBuff::Shield: return;
    case TypeBuff::Froze:
      if (_baseInput) _baseInput->RemoveDeactivator(this);
      return;
  }
  engine::Log::Error("Special Action isn't find for " + std::string(TypeBuffName(type)), this);
}

void BuffAbility::ClearAll() {
  // A cleared freeze must not keep the input held off for good.
  if (_baseInput) _baseInput->RemoveDeactivator(this);
  _activeBuffs.clear();
  _timeBuffs.clear();
  SetUpdates(false);
}

float* BuffAbility::FindRunningTime(TypeBuff type) {
  for (auto& [t, seconds] : _timeBuffs)
    if (t == type) return &seconds;
  return nullptr;
}

void BuffAbility::ForgetRunningTime(TypeBuff type) {
  for (size_t i = 0; i < _timeBuffs.size(); ++i)
    if (_timeBuffs[i].first == type) {
      _timeBuffs[i] = _timeBuffs.back();
      _timeBuffs.pop_back();
      return;
    }
}

void BuffAbility::SetUpdates(bool on) {
  if (on == _updating) return;
  _updating = on;
  if (on)
    Torvane::TimeManagement::EnableUpdates(this);
  else
    Torvane::TimeManagement::DisableUpdates(this);
}

}  // namespace Kelvash::Character::Ability
