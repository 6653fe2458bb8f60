/*
 * Copies the time since start into one global shader value on each update while the component is
 * enabled.
 */
#include "game/shell/ShadersManager.h"

#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "framework/time_management/TimeManager.h"

namespace Gameplay {

namespace {
int TimeId() {
  // The name is resolved on the first call and the id reused afterwards.
  static const int id = engine::Shader::PropertyToID("_GTime");
  return id;
}
}  // namespace

void ShadersManager::OnEnable() { Torvane::TimeManagement::TimeManager::AddUpdatable(this); }
void ShadersManager::OnDisable() { Torvane::TimeManagement::TimeManager::RemoveUpdatable(this); }
void ShadersManager::OnUpdate() { engine::Shader::SetGlobalFloat(TimeId(), engine::Time::TimeSinceStart()); }

}  // namespace Gameplay
