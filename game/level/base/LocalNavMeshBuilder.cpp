/*
 * Keeps one navigation mesh over a box around a tracked transform. OnEnable creates the mesh data
 * and adds it to the navigation system, and OnDisable takes it out again. In between, the two
 * update methods rebuild that same data from the caller's sources, one directly and one as an
 * operation, with the same settings and bounds. Both do nothing while the data or the system is
 * absent.
 */
#include "game/level/base/LocalNavMeshBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace Kelvash::Level {

using engine::NavigationSystem;

namespace {

// The agent's build settings as the project set them, with every island kept: a
// shrinking arena leaves small patches that must still answer queries.
bool BuildSettings(NavigationSystem& system, engine::NavMeshBuildSettings& out) {
  auto settings = system.Mesh().BuildSettingsByAgentType(LocalNavMeshBuilder::kAgentTypeId);
  if (!settings) return false;
  // A copy is changed, so the zero region area applies to this build and not to the project's
  // settings.
  out = *settings;
  out.minRegionArea = 0.0f;
  return true;
}

// Floor keeps the steps even across zero: with step 2, 3.5 becomes 2 and -0.5 becomes -2. A step
// of zero or less returns the value as it is.
float SnapDown(float value, float step) { return step > 0.0f ? step * std::floor(value / step) : value; }

}  // namespace

NavigationSystem* LocalNavMeshBuilder::System() const { return NavigationSystem::Of(GetEngine()); }

void LocalNavMeshBuilder::OnEnable() {
  NavigationSystem* system = System();
  if (!system) {
    engine::Log::Error("LocalNavMeshBuilder: no navigation system is running", this);
    return;
  }
  _navMesh = std::make_unique<engine::NavMeshData>();
  _instance = system->Mesh().AddNavMeshData(*_navMesh);
  if (!Tracked) Tracked = &GetTransform();
}

void LocalNavMeshBuilder::OnDisable() {
  // The mesh leaves the system through the handle from OnEnable before its data is freed below.
  if (NavigationSystem* system = System()) system->Mesh().RemoveNavMeshData(_instance);
  _instance = {};
  // A rebuild still on the worker finds its data gone and is cancelled.
  _navMesh.reset();
  _operation.reset();
}

bool LocalNavMeshBuilder::Ready() const { return _navMesh && System(); }

void LocalNavMeshBuilder::UpdateNavMesh(const std::vector<engine::NavMeshBuildSource>& sources) {
  if (!Ready()) return;
  NavigationSystem& system = *System();
  engine::NavMeshBuildSettings settings;
  if (!BuildSettings(system, settings)) {
    engine::Log::Error("LocalNavMeshBuilder: agent type " + std::to_string(kAgentTypeId) + " is not in the navigation settings", this);
    return;
  }
  std::string error;
  // A failed build is only logged; the caller gets no result to check.
  if (!system.Builder().UpdateNavMeshData(*_navMesh, settings, sources, QuantizedBounds(), &error))
    engine::Log::Error("LocalNavMeshBuilder: " + error, this);
}

engine::NavMeshBuildOperationPtr LocalNavMeshBuilder::UpdateNavMeshAsync(const std::vector<engine::NavMeshBuildSource>& sources) {
  // Null means that no rebuild was started, here or for a missing agent type, so callers must
  // check before waiting on it.
  if (!Ready()) return nullptr;
  NavigationSystem& system = *System();
  engine::NavMeshBuildSettings settings;
  if (!BuildSettings(system, settings)) {
    engine::Log::Error("LocalNavMeshBuilder: agent type " + std::to_string(kAgentTypeId) + " is not in the navigation settings", this);
    return nullptr;
  }
  _operation = system.Builder().UpdateNavMeshDataAsync(*_navMesh, settings, sources, QuantizedBounds());
  return _operation;
}

engine::NavMeshBounds LocalNavMeshBuilder::QuantizedBounds() const {
  const engine::Transform* tracked = Tracked.Get();
  // With no tracked transform to follow, the box is centred on the builder's own.
  engine::Vec3 center = tracked ? tracked->Position() : GetTransform().Position();
  // The centre moves in steps of a tenth of Size, so small movements leave the bounds unchanged.
  // With Size.x 50 the step is 5, and a tracked x of 12.3 gives a centre of 10.
  engine::Vec3 quantum = Size * 0.1f;
  engine::NavMeshBounds bounds;
  bounds.center = engine::Vec3(SnapDown(center.x, quantum.x), SnapDown(center.y, quantum.y), SnapDown(center.z, quantum.z));
  bounds.size = Size;
  return bounds;
}

}  // namespace Kelvash::Level
