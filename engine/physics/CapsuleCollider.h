#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `Center()` along a local axis (y by default). `Height()` is the
/// full length, caps included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  /// 0 = x, 1 = y, 2 = z.
  int Direction() const { return _direction; }
  void SetDirection(int axis);
  ColliderShape Shape() const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
