// The four collider types: their sizes and the shapes they describe.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
  _size = glm::abs(size);
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = Center();
  s.size = _size;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  _radius = std::abs(radius);
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = Center();
  s.radius = _radius;
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = Center();
  s.radius = _radius;
  s.height = _height;
  s.direction = _direction;
  return s;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.center = Center();
  s.mesh = _mesh;
  return s;
}

}  // namespace engine
