/*
 * Makes the map the level's Instance, enters it in the update scheduler and builds its navigation
 * mesh on enable.
 */
#include "game/level/base/BaseLevelMap.h"

#include "framework/time_management/TimeManager.h"

namespace Kelvash::Level {

using Torvane::TimeManagement::TimeManager;

void BaseLevelMap::Awake() {
  TimeManager::AddUpdatable(this);
  _instance = this;
}

void BaseLevelMap::OnEnable() {
  if (LocalNavMeshBuilder) LocalNavMeshBuilder->UpdateNavMesh(GetNavMeshBuildSources());
}

void BaseLevelMap::OnDisable() { TimeManager::RemoveUpdatable(this); }

void BaseLevelMap::OnDestroy() {
  // Another map may have become Instance since; only the current holder clears it.
  if (_instance == this) _instance = nullptr;
  TimeManager::RemoveUpdatable(this);
}

}  // namespace Kelvash::Level
