#pragma once
// Switches an acting ability off for `cooldown` seconds of game time after each act.
#include "engine/core/Component.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/IPassiveAbility.h"

namespace Torvane::UnitFramework {

class CooldownComponent final : public engine::Component, public TimeManagement::IUpdatable {
 public:
  ~CooldownComponent() override;

  float Cooldown() const { return _cooldown; }
  void SetCooldown(float seconds) { _cooldown = seconds; }
  IActAbility* Ability() const { return _ability; }

  void OnUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 protected:
  /// Throws when the object has no IActAbility.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnActed(IActAbility* ability);

  float _cooldown = 0.0f;
  IActAbility* _ability = nullptr;
  float _lastAct = 0.0f;
};

}  // namespace Torvane::UnitFramework
