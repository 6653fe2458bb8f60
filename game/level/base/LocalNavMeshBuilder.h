#pragma once
// Keeps one level's navigation data: creates it and adds it to the navigation system
// when enabled, removes it when disabled, and rebuilds it from the map's sources inside
// a fixed box around a tracked transform. It starts up before ordinary components
// (execution order -102), so the map finds its data ready when the map is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshBounds.h"
#include "engine/navigation/NavMeshBuildOperation.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDataInstance.h"

namespace engine {
class NavigationSystem;
}

namespace Kelvash::Level {

class LocalNavMeshBuilder : public engine::Component {
 public:
  /// The project agent type the arenas are built for (content/navigation/settings.json).
  static constexpr int kAgentTypeId = -1372625422;
  static constexpr int kExecutionOrder = -102;

  /// Centre of the built volume; the builder's own transform when unset.
  engine::Ref<engine::Transform> Tracked;
  /// Full size of the built volume, world units.
  engine::Vec3 Size{80.0f, 20.0f, 80.0f};

  int ExecutionOrder() const override { return kExecutionOrder; }

  /// Rebuilds now; the only synchronous build of a level is its first one.
  void UpdateNavMesh(const std::vector<engine::NavMeshBuildSource>& sources);
  /// Rebuilds on the navigation worker; the result is swapped in on a later frame.
  /// Nobody waits for it. Null when the builder is not running.
  engine::NavMeshBuildOperationPtr UpdateNavMeshAsync(const std::vector<engine::NavMeshBuildSource>& sources);

  /// The box built: centred on the tracked position snapped down per axis to a tenth
  /// of Size, of size Size.
  engine::NavMeshBounds QuantizedBounds() const;

  /// The data this builder owns (null while disabled) and the last asynchronous build.
  const engine::NavMeshData* NavMeshData() const { return _navMesh.get(); }
  const engine::NavMeshBuildOperationPtr& LastOperation() const { return _operation; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Ready() const;
  /// The navigation of the engine this builder's scene runs in.
  engine::NavigationSystem* System() const;

  std::unique_ptr<engine::NavMeshData> _navMesh;
  engine::NavMeshBuildOperationPtr _operation;
  engine::NavMeshDataInstance _instance;
};

}  // namespace Kelvash::Level
