#pragma once
// Keeps the shaders' global clock "_GTime" at the game time, for surfaces that
// animate on their own (water, glow).
#include "engine/core/Component.h"
#include "framework/time_management/IUpdatable.h"

namespace Gameplay {

class ShadersManager final : public engine::Component, public Torvane::TimeManagement::IUpdatable {
 public:
  int32_t GetInstanceID() const override { return engine::Component::GetInstanceID(); }
  void OnUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Gameplay
