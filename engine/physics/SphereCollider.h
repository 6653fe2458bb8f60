#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `Center()`; the radius follows the largest axis of the world scale.
class SphereCollider final : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
