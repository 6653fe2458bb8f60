#pragma once
// One hit of a ray or sphere cast. An empty record (no collider) means nothing was
// hit. The collider is held weakly: a record kept across frames reads null once
// its collider is destroyed.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class RaycastHit {
 public:
  RaycastHit() = default;
  RaycastHit(Collider* collider, Vec3 point, Vec3 normal, float distance);

  /// The collider hit, or null (nothing hit, or the collider is gone).
  Collider* GetCollider() const { return _collider.Get(); }
  /// The body the collider belongs to, or null for a static collider.
  Rigidbody* GetRigidbody() const;
  Transform* GetTransform() const;
  bool HasHit() const { return _collider.Get() != nullptr; }
  explicit operator bool() const { return HasHit(); }

  /// World point of the hit (for a sphere cast: the touching point on the collider).
  Vec3 Point() const { return _point; }
  /// Surface normal at the hit, pointing back towards the caster.
  Vec3 Normal() const { return _normal; }
  /// Distance travelled along the cast direction until the hit, world units.
  float Distance() const { return _distance; }

  void Clear() { *this = RaycastHit(); }

 private:
  Ref<Collider> _collider;
  Vec3 _point{0.0f};
  Vec3 _normal{0.0f};
  float _distance = 0.0f;
};

}  // namespace engine
