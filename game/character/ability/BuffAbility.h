#pragma once
// Timed buffs of a fighter (a shield, a freeze): at most one per kind. Granting a
// kind that is already running adds the new duration to the running one. Each
// kind may have a start and an end action (a freeze holds the fighter's input
// off). Per-frame work is registered only while some buff runs. Activation and
// deactivation clear every buff without end actions, except that a freeze's hold
// on the input is always let go (else the fighter could never move again).
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Buff.h"
#include "game/character/ability/TypeBuff.h"

namespace Kelvash::Character::Ability {

class BaseInput;

class BuffAbility final : public Torvane::UnitFramework::Ability<CharacterUnit>,
                          public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(BuffAbility, Torvane::UnitFramework::Ability<CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable)

 public:
  BuffAbility();

  /// Grants a buff (a copy of it is kept). The same kind running: its duration
  /// grows by buff.TimeActive, nothing is raised. A new kind: appended, OnAddBuff,
  /// its start action, per-frame updates on.
  void AddBuff(const Buff& buff);
  /// Ends the running buff of that kind at once, without its end action; raises
  /// OnRemoveBuff. False if no buff of that kind runs.
  bool TryRemoveBuff(TypeBuff type);

  bool HasBuff(TypeBuff type) const;
  /// Running buffs in the order they were granted.
  const std::vector<Buff>& ActiveBuffs() const { return _activeBuffs; }
  /// Seconds the kind has been running; 0 if it is not running (or has not ticked yet).
  float RunningTime(TypeBuff type) const;

  /// A buff of a kind that was not running became active.
  engine::Event<TypeBuff> OnAddBuff;
  /// Every frame for every running buff: its kind and its TimeActive.
  engine::Event<TypeBuff, float> OnTimeBuffUpdate;
  /// A buff ended (expired or consumed).
  engine::Event<TypeBuff> OnRemoveBuff;

  void OnUpdate() override;

 protected:
  void Initialize() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Dispose() override;
  void Destroy() override;

 private:
  void StartAction(TypeBuff type);
  void EndAction(TypeBuff type);
  void ClearAll();
  float* FindRunningTime(TypeBuff type);
  void ForgetRunningTime(TypeBuff type);
  void SetUpdates(bool on);

  std::vector<Buff> _activeBuffs;
  // Kind -> seconds running; a short list, so no hashing and no allocation per frame.
  std::vector<std::pair<TypeBuff, float>> _timeBuffs;
  BaseInput* _baseInput = nullptr;
  bool _updating = false;
};

}  // namespace Kelvash::Character::Ability
