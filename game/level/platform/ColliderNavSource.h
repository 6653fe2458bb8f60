#pragma once
// The navigation shape of a collider, shared by tiles and obstacles: a box
// collider becomes a box source (centre in world space, the collider object's
// world rotation, unit scale, size times the absolute world scale per axis); a
// collider made of triangles (a mesh collider, the hex prism) becomes a mesh source
// placed by its object's local-to-world matrix. Anything else contributes nothing.
#include <memory>
#include <optional>

#include "engine/navigation/NavMeshBuildSource.h"

namespace engine {
class BoxCollider;
class Collider;
struct PhysicsMesh;
}  // namespace engine

namespace Kelvash::Level {

engine::NavMeshBuildSource BoxColliderSource(const engine::BoxCollider& box, int area);

/// The source of a box or triangle collider in `area`; nothing for other shapes or a
/// mesh collider without a mesh.
std::optional<engine::NavMeshBuildSource> ColliderNavSource(const engine::Collider& collider, int area);

/// The triangles of a physics mesh as a navigation mesh; converted once per
/// physics mesh and shared (tiles of one kind share one mesh).
std::shared_ptr<const engine::NavMeshSourceMesh> NavMeshOf(const std::shared_ptr<const engine::PhysicsMesh>& mesh);

}  // namespace Kelvash::Level
