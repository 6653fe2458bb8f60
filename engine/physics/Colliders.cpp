// The collider types: their sizes and the shapes they describe.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HexPrismCollider.h"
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

namespace engine {

const std::shared_ptr<const PhysicsMesh>& HexPrismCollider::PrismMesh() {
  static const std::shared_ptr<const PhysicsMesh> mesh = [] {
    auto m = std::make_shared<PhysicsMesh>();
    // Vertices 0..5 on top, 6..11 below, corner k at 60k degrees from +x towards +z.
    for (int level = 0; level < 2; ++level)
      for (int k = 0; k < 6; ++k) {
        float a = 3.14159265f / 3.0f * static_cast<float>(k);
        m->vertices.emplace_back(0.5f * std::cos(a), level == 0 ? 0.5f : -0.5f, 0.5f * std::sin(a));
      }
    auto tri = [&](int a, int b, int c) { m->indices.insert(m->indices.end(), {a, b, c}); };
    // Seen from above (x right, z up the screen) the corners run anticlockwise, so
    // the top is wound against them: clockwise from outside, as render meshes are.
    for (int k = 1; k < 5; ++k) tri(0, k + 1, k);
    for (int k = 1; k < 5; ++k) tri(6, 6 + k, 6 + k + 1);
    for (int k = 0; k < 6; ++k) {
      int n = (k + 1) % 6;
      tri(k, 6 + n, 6 + k);
      tri(k, n, 6 + n);
    }
    return m;
  }();
  return mesh;
}

ColliderShape HexPrismCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.center = Center();
  s.mesh = PrismMesh();
  return s;
}

}  // namespace engine
