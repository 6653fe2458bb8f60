#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

/// Triangles in the object's local space. Static only: on a dynamic or kinematic
/// body the mesh is left out of the body's shape (with a warning).
class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const PhysicsMesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const PhysicsMesh> _mesh;
};

}  // namespace engine
