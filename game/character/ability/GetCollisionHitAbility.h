#pragma once
// What a fighter does after its health accepted a weapon hit: after the hit-stop
// it is thrown horizontally in the attacker's push direction (keeping the
// vertical speed it had when the hit landed), a bot is stunned for a moment, and
// the player plays the hit animation unless it is mid-strike. All values come
// from the attacker's combo step; the ability has no settings of its own.
//
// A newer hit cancels a push still waiting (an instant one also lets the frozen
// hit animation run again, since the cancelled pause will never end). Stuns use this ability as the one
// deactivator, so overlapping stuns do not stack: the end of the first frees
// the bot. The waits are timers checked in the frame update (no allocation per
// hit), registered with the scheduler only while one is pending.
#include <vector>

#include "engine/math/Math.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"

class GetCollisionHitAbility final : public Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
                                     public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(GetCollisionHitAbility, Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable)

 public:
  GetCollisionHitAbility();

  /// attackVector: the step's push in world space (only x and z are used);
  /// animPauseTime: hit-stop in seconds (0 or less: pushed at once);
  /// stunTime: seconds a bot cannot move, turn, dash or attack.
  void GetHit(engine::Vec3 attackVector, float animPauseTime, float stunTime);

  bool HasPendingPush() const { return _pushPending; }
  /// The velocity the pending push will set (valid while HasPendingPush()).
  engine::Vec3 PendingPushVelocity() const { return _pushVelocity; }
  bool IsStunned() const { return !_stunEnds.empty(); }

  void OnUpdate() override;

 protected:
  void Dispose() override;
  void Destroy() override;

 private:
  void ApplyPush();
  void SetStunHolds(bool hold);
  void SetHitAnimationSpeed(float speed);
  void RefreshUpdates();

  bool _pushPending = false;
  double _pushAt = 0.0;  // scaled game time at which the pending push lands
  engine::Vec3 _pushVelocity{0.0f};
  // End times of the running stuns, in start order; each end frees the bot.
  std::vector<double> _stunEnds;
  bool _updating = false;
};
