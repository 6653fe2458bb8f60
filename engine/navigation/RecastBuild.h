#pragma once
// Private: the whole Recast/Detour build of a tiled mesh, its tiles built in parallel.
// A pure function of its inputs, safe to run on a worker thread.
#include <memory>
#include <span>
#include <string>

#include "engine/navigation/BuiltNavMesh.h"
#include "engine/navigation/NavMeshBounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace engine::navigation_detail {

/// Throws std::invalid_argument on settings, bounds or sources no build can use.
void ValidateBuildInput(const NavMeshBuildSettings& settings, std::span<const NavMeshBuildSource> sources,
                        const NavMeshBounds& bounds);

/// A finished mesh (empty when nothing is walkable), or null with `error` set.
std::unique_ptr<BuiltNavMesh> BuildNavMesh(const NavMeshBuildSettings& settings,
                                           std::span<const NavMeshBuildSource> sources,
                                           const NavMeshBounds& bounds, std::string& error);

}  // namespace engine::navigation_detail
