#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
  _localPosition = p;
  Touch();
}
void Transform::SetLocalRotation(Quat q) {
  _localRotation = glm::normalize(q);
  Touch();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
  _localPosition = p;
  _localRotation = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  _localScale = s;
  Touch();
}
Vec3 Transform::LocalEulerAngles() const { return Rotation::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

Transform* Transform::Parent() const {
  GameObject* p = GetGameObject().Parent();
  return p ? &p->GetTransform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

void Transform::MarkStale() const {
  // A stale transform has only stale ones below it: nothing more to do there.
  if (_matrixStale && _inverseStale && _rotationStale) return;
  _matrixStale = _inverseStale = _rotationStale = true;
  for (const auto& child : GetGameObject()._children) child->GetTransform().MarkStale();
}

const Mat4& Transform::WorldMatrix() const {
  if (_matrixStale) {
    Transform* parent = Parent();
    _localToWorld = parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    _matrixStale = false;
  }
  return _localToWorld;
}

const Mat4& Transform::InverseWorldMatrix() const {
  if (_inverseStale) {
    _worldToLocal = glm::inverse(WorldMatrix());
    _inverseStale = false;
  }
  return _worldToLocal;
}

Mat4 Transform::LocalToWorldMatrix() const { return WorldMatrix(); }
Mat4 Transform::WorldToLocalMatrix() const { return InverseWorldMatrix(); }

Vec3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 p) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  if (_rotationStale) {
    Transform* parent = Parent();
    _rotation = parent ? parent->Rotation() * _localRotation : _localRotation;
    _rotationStale = false;
  }
  return _rotation;
}

void Transform::SetRotation(Quat q) {
  Transform* parent = Parent();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // Writing the local position first would change nothing the parent's pose reads.
  Transform* parent = Parent();
  if (!parent) return SetLocalPositionAndRotation(p, q);
  SetLocalPositionAndRotation(parent->InverseTransformPoint(p), glm::inverse(parent->Rotation()) * q);
}

Vec3 Transform::EulerAngles() const { return Rotation::ToEuler(Rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Rotation::Euler(degrees)); }

Vec3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetForward(Vec3 forward) { SetRotation(Rotation::LookRotation(forward, Vec3(0, 1, 0))); }

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(WorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(InverseWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(Vec3 d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(Vec3 d) const { return glm::inverse(Rotation()) * d; }
Vec3 Transform::TransformVector(Vec3 v) const { return Vec3(WorldMatrix() * Vec4(v, 0.0f)); }
Vec3 Transform::InverseTransformVector(Vec3 v) const { return Vec3(InverseWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::Translate(Vec3 delta, Space relativeTo) {
  if (relativeTo == Space::Self) delta = TransformDirection(delta);
  SetPosition(Position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  Quat r = Rotation::Euler(eulerDegrees);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * Rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Rotation::AngleAxis(degrees, axis);
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - Position();
  if (Vec::SqrMagnitude(dir) < 1e-12f) return;
  SetRotation(Rotation::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform* Transform::GetChild(size_t index) const {
  GameObject* c = GetGameObject().Child(index);
  return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = GetGameObject().Find(path);
  return g ? &g->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() { return GetGameObject().Root().GetTransform(); }

}  // namespace engine
