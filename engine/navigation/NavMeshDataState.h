#pragma once
// Private: what a NavMeshData shares with the builder and the query side. The builder
// keeps only weak references, so data destroyed mid-build is simply not updated.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/navigation/BuiltNavMesh.h"
#include "engine/navigation/NavMeshBounds.h"

namespace engine::navigation_detail {

struct NavMeshDataState {
  /// The mesh in place; null before the first build. Main thread only.
  std::unique_ptr<BuiltNavMesh> current;
  NavMeshBounds bounds;
  int agentTypeId = 0;
  uint64_t version = 0;
  /// Request number of the mesh in place. A result older than this is stale.
  uint64_t appliedRequest = 0;
  /// Last request number handed out (main thread writes, the worker reads it to skip
  /// builds that a newer request has already made pointless).
  std::atomic<uint64_t> latestRequest{0};
};

}  // namespace engine::navigation_detail
