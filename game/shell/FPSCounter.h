#pragma once
// A frame-rate label: shows the lowest frames-per-second of each half second in
// the Text on the same object (the first half second shows 0).
#include <climits>

#include "engine/core/Component.h"
#include "framework/time_management/IUpdatable.h"

namespace engine {
class Text;
}

class FPSCounter final : public engine::Component, public Torvane::TimeManagement::IUpdatable {
 public:
  float TimeCounter() const { return timeCounter; }
  int MinFPS() const { return minFPS; }

  int32_t GetInstanceID() const override { return engine::Component::GetInstanceID(); }
  void OnUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float timeCounter = 0.5f;
  int minFPS = 0;
  engine::Text* _text = nullptr;
};
