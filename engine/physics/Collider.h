#pragma once
// Base of the collider components. A collider belongs to the nearest Rigidbody on
// its object or a parent (its shape joins that body); without one it is static.
// Only enabled colliders on active objects take part in contacts and queries: a
// switched-off collider is taken out of the physics world entirely, so hidden
// colliders (ragdoll limbs, spare weapons) cost nothing.
//
// Sizes are in the collider object's local units and follow its world scale.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderState;
struct WorldImpl;
}  // namespace detail

/// World-space axis-aligned box.
struct ColliderBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

/// Triangles for a MeshCollider: positions in the collider object's local space,
/// three indices per triangle.
struct PhysicsMesh {
  std::vector<Vec3> vertices;
  std::vector<int32_t> indices;
};

/// The shape a collider describes, in its object's local space before scaling.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};        // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule, end to end
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const PhysicsMesh> mesh;
};

class Collider : public Component {
 public:
  ~Collider() override;

  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center);
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// Friction 0..1 (combined with the other side by averaging), default 0.6.
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  /// Bounciness 0..1 (averaged with the other side), default 0.
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  /// The body this collider belongs to (nearest Rigidbody on its object or a
  /// parent), or null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// Whether the collider is in the physics world now (enabled, active, and its
  /// body, if any, enabled). Changes made this frame apply at the next step or query.
  bool InWorld() const;
  /// World bounds of the shape (computed from the transform; valid when off too).
  ColliderBounds Bounds() const;

  /// The shape in local units; each collider type fills it.
  virtual ColliderShape Shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// The size changed: the world rebuilds the shape before its next step or query.
  void ShapeChanged();

 private:
  friend struct detail::WorldImpl;

  Vec3 _center{0.0f};
  bool _isTrigger = false;
  float _friction = 0.6f;
  float _bounciness = 0.0f;
  detail::ColliderState* _state = nullptr;
};

}  // namespace engine
