#pragma once
// The dash button: a short burst straight ahead during which the fighter cannot be
// steered, turned or hurt (the kill zone still kills) and sits on the "DashUnit"
// physics layer, so it slips through other fighters. One dash per cooldown,
// counted from the press.
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"

class DashAbility : public Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit> {
  TORVANE_LIFETIME_CLASS(DashAbility, Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>)

 public:
  /// Seconds after the burst before the dash animation plays at normal speed again.
  static constexpr float kAnimationRecovery = 0.5f;
  static constexpr const char* kDashLayerName = "DashUnit";
  /// Clock slack (seconds): a time reached up to float rounding counts as reached,
  /// so a 0.3 s burst ends on the 15th frame of 0.02 s, not the 16th.
  static constexpr float kTimeSlack = 1e-4f;

  /// Length of the burst, seconds (0.3).
  float DashKnockoutDuration() const { return _dashKnockoutDuration; }
  void SetDashKnockoutDuration(float seconds) { _dashKnockoutDuration = seconds; }
  /// Speed at the start of the burst, units per second (the fighter template sets it).
  float DashSpeed() const { return _dashSpeed; }
  void SetDashSpeed(float speed) { _dashSpeed = speed; }
  /// Minimum seconds from one dash start to the next (1).
  float Cooldown() const { return _cooldown; }
  void SetCooldown(float seconds) { _cooldown = seconds; }

  /// True while a burst runs.
  bool IsDashing() const;

  /// The dash press (subscribed to the input while the ability is active).
  void Dash();

  /// Raised when a burst starts (after the press was accepted).
  engine::Event<DashAbility*> OnDash;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::Routine Burst();
  void HoldOthers(bool hold);

  float _dashKnockoutDuration = 0.3f;
  float _dashSpeed = 1.0f;
  float _cooldown = 1.0f;
  float _knockoutEndTime = 0.0f;
  float _cooldownEndTime = 0.0f;
  int _layerDefault = 0;
};
