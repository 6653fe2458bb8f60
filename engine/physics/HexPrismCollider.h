#pragma once
// A hexagonal prism: height 1 and corner radius 0.5 in its object's local units,
// centred on the origin with a corner on +x, the shape of the "HexPrism" render mesh,
// so a hex tile's collider is its visible shape at any scale. Static only, like
// MeshCollider (it is a triangle mesh: on a body it is left out with a warning).
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class HexPrismCollider final : public Collider {
 public:
  /// The prism's triangles (12 vertices, 20 triangles), built once and shared; wound
  /// clockwise seen from outside, as render meshes are.
  static const std::shared_ptr<const PhysicsMesh>& PrismMesh();

  ColliderShape Shape() const override;
};

}  // namespace engine
