/*
 * Listens to the TimeManager only while enabled, and keeps the lowest whole frame rate until the
 * half-second timer runs out, then shows it and starts again.
 */
#include "game/shell/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/time_management/TimeManager.h"

void FPSCounter::Awake() { _text = GetComponent<engine::Text>(); }
void FPSCounter::OnEnable() { Torvane::TimeManagement::TimeManager::AddUpdatable(this); }
void FPSCounter::OnDisable() { Torvane::TimeManagement::TimeManager::RemoveUpdatable(this); }

void FPSCounter::OnUpdate() {
  float dt = engine::Time::UnscaledDeltaTime();
  timeCounter -= dt;
  // A frame of 0.03 s gives 33.3 and is stored as 33; a zero-length frame is skipped to avoid
  // dividing by zero.
  if (dt > 0.0f && 1.0f / dt < static_cast<float>(minFPS)) minFPS = static_cast<int>(std::floor(1.0f / dt));
  if (timeCounter < 0.0f) {
    if (_text) _text->SetText(std::to_string(minFPS));
    timeCounter = 0.5f;
    minFPS = INT_MAX;
  }
}
