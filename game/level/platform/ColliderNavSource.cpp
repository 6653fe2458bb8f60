/*
 * Turns a physics collider into a build source for the navigation mesh. ColliderNavSource picks
 * the route: a box is described directly from its transform, a triangle shape goes through
 * NavMeshOf, and other shapes yield nothing. NavMeshOf keeps a static cache, so colliders on the
 * same physics mesh share one converted copy.
 */
#include "game/level/platform/ColliderNavSource.h"

#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace Kelvash::Level {

using engine::Vec3;

engine::NavMeshBuildSource BoxColliderSource(const engine::BoxCollider& box, int area) {
  const engine::Transform& t = box.GetTransform();
  const Vec3 centre = t.TransformPoint(box.Center());
  const engine::Mat4 transform = glm::translate(engine::Mat4(1.0f), centre) * glm::mat4_cast(t.Rotation());
  // The absolute value matters for mirrored objects: a size of 2 at scale -1.5 gives 3, not -3.
  const Vec3 size = box.Size() * glm::abs(t.LossyScale());
  return engine::NavMeshBuildSource::Box(transform, size, area);
}

std::shared_ptr<const engine::NavMeshSourceMesh> NavMeshOf(const std::shared_ptr<const engine::PhysicsMesh>& mesh) {
  if (!mesh) return nullptr;
  // Main thread only. Entries whose physics mesh is gone are dropped on the next miss.
  struct Entry {
    // Weak, so that the cache does not keep a physics mesh alive by itself.
    std::weak_ptr<const engine::PhysicsMesh> source;
    std::shared_ptr<const engine::NavMeshSourceMesh> converted;
  };
  static std::map<const engine::PhysicsMesh*, Entry> cache;
  auto it = cache.find(mesh.get());
  // The address alone is not enough: a new mesh can be allocated where a freed one was, so the
  // weak reference must still lead to this very mesh.
  if (it != cache.end() && it->second.source.lock() == mesh) return it->second.converted;

  for (auto e = cache.begin(); e != cache.end();) e = e->second.source.expired() ? cache.erase(e) : std::next(e);
  auto converted = std::make_shared<engine::NavMeshSourceMesh>();
  converted->vertices = mesh->vertices;
  converted->indices.assign(mesh->indices.begin(), mesh->indices.end());
  cache[mesh.get()] = Entry{mesh, converted};
  return converted;
}

std::optional<engine::NavMeshBuildSource> ColliderNavSource(const engine::Collider& collider, int area) {
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) return BoxColliderSource(*box, area);
  // Mesh colliders and the shapes made of triangles (the hex prism).
  const engine::ColliderShape shape = collider.Shape();
  if (shape.kind != engine::ColliderShape::Kind::Mesh) return std::nullopt;
  auto mesh = NavMeshOf(shape.mesh);
  if (!mesh) return std::nullopt;
  return engine::NavMeshBuildSource::Mesh(std::move(mesh), collider.GetTransform().LocalToWorldMatrix(), area);
}

}  // namespace Kelvash::Level
