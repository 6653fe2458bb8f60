/*
 * Passes collider changes on to the physics world and computes world bounds straight from the
 * shape and transform. The setters store a value and report through ShapeChanged, while switching
 * on or off reports without asking for a new shape. Bounds does not touch the world's record, so
 * it also works for a collider that is not in the world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using detail::WorldImpl;

Collider::~Collider() { WorldImpl::ColliderDestroyed(*this); }

// Switching on and off keeps the collider's record and shape (see WorldImpl).
void Collider::OnEnable() { WorldImpl::ColliderChanged(*this, false); }
void Collider::OnDisable() { WorldImpl::ColliderChanged(*this, false); }
void Collider::ShapeChanged() { WorldImpl::ColliderChanged(*this, true); }

void Collider::SetCenter(Vec3 center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  // An unchanged value returns early, so setting the same trigger state again does not cause a
  // rebuild.
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  _friction = std::clamp(friction, 0.0f, 1.0f);
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::InWorld() const {
  const detail::ColliderState* s = _state;
  // Without a record the world does not know this collider yet. With one, it is in through its own
  // object or as part of a body that is itself in the world.
  if (!s) return false;
  if (s->objectInWorld) return true;
  return s->isPart && s->body && s->body->inWorld;
}

ColliderBounds Collider::Bounds() const {
  ColliderShape shape = Shape();
  const Transform& t = GetTransform();
  Mat4 m = t.LocalToWorldMatrix();
  ColliderBounds b;
  // The box starts inside out, so the first point added sets both min and max.
  b.min = Vec3(std::numeric_limits<float>::max());
  b.max = Vec3(-std::numeric_limits<float>::max());
  auto add = [&b](Vec3 p) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  };
  auto addLocalBox = [&](Vec3 center, Vec3 half) {
    for (int i = 0; i < 8; ++i) {
      Vec3 corner = center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
      add(Vec3(m * Vec4(corner, 1.0f)));
    }
  };
  // Mirroring gives negative scales; the sizes below need the magnitude.
  Vec3 scale = glm::abs(t.LossyScale());
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      // All eight corners are transformed, so a unit cube turned 45 degrees about y spans about
      // 1.414 in x and z.
      addLocalBox(shape.center, glm::abs(shape.size) * 0.5f);
      break;
    case ColliderShape::Kind::Sphere: {
      // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 with
      // scale (1, 2, 1) gives 1.
      float r = std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z});
      Vec3 c = Vec3(m * Vec4(shape.center, 1.0f));
      add(c - Vec3(r));
      add(c + Vec3(r));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(shape.direction, 0, 2);
      float radial = 0.0f;
      for (int i = 0; i < 3; ++i)
        if (i != axis) radial = std::max(radial, scale[i]);
      float r = std::abs(shape.radius) * radial;
      // Half the distance between the cap centres. Height 2 and radius 0.5 at scale 1 give 0.5, so
      // the ends reach 1 from the centre; a height below twice the radius gives 0, a sphere.
      float halfLine = std::max(std::abs(shape.height) * scale[axis] * 0.5f - r, 0.0f);
      Vec3 axisDir(0.0f);
      axisDir[axis] = 1.0f;
      Vec3 c = Vec3(m * Vec4(shape.center, 1.0f));
      // Rotation alone is applied, because halfLine already includes the scale.
      Vec3 d = t.Rotation() * axisDir * halfLine;
      for (Vec3 end : {c - d, c + d}) {
        add(end - Vec3(r));
        add(end + Vec3(r));
      }
      break;
    }
    case ColliderShape::Kind::Mesh:
      if (shape.mesh)
        for (const Vec3& v : shape.mesh->vertices) add(Vec3(m * Vec4(v, 1.0f)));
      // With no vertices the bounds would stay inside out, so they shrink to the object's
      // position.
      if (!shape.mesh || shape.mesh->vertices.empty()) b.min = b.max = t.Position();
      break;
  }
  return b;
}

}  // namespace engine
