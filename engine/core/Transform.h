#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The
// hierarchy itself is owned by GameObject; Transform reads it for the world pose.
// Every change bumps Version(), which physics uses to notice teleports.
// The world matrix, its inverse and the world rotation are kept until this
// transform or one above it changes (a change marks everything below stale, and
// stops where it is stale already), so reading a pose costs a copy instead of a
// walk up the hierarchy; the values are the same as computing them afresh.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quat q);
  /// Both at once: the same values as the two calls, with one change notice.
  void SetLocalPositionAndRotation(Vec3 p, Quat q);
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  /// World scale as the product of the scales up the hierarchy (exact without
  /// rotated non-uniform parents).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  /// Turns the object so that its forward is `forward` (up stays world up).
  void SetForward(Vec3 forward);

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;

  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  /// Rotation only.
  Vec3 TransformDirection(Vec3 d) const;
  Vec3 InverseTransformDirection(Vec3 d) const;
  /// Rotation and scale, no translation.
  Vec3 TransformVector(Vec3 v) const;
  Vec3 InverseTransformVector(Vec3 v) const;

  void Translate(Vec3 delta, Space relativeTo = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));

  Transform* Parent() const { return _parent; }
  /// Reparents; keeps the world pose when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const;
  Transform* GetChild(size_t index) const;
  /// A descendant by a "Child/Grandchild" path of names, or null.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();

  uint32_t Version() const { return _version; }

 private:
  friend class GameObject;
  void Touch() {
    ++_version;
    MarkStale();
  }
  /// True when the local pose is exactly the identity (its LocalMatrix() is the identity matrix).
  bool IsIdentityLocal() const;
  /// Drops the kept world pose of this transform and of everything below it.
  void MarkStale() const;
  /// The kept world matrix, brought up to date (read in place: no copy per level).
  const Mat4& WorldMatrix() const;
  const Mat4& InverseWorldMatrix() const;

  // The fields a pose query reads come first, together, and the matrices after
  // them: a walk up the hierarchy then touches few cache lines per level.
  Vec3 _localPosition{0.0f};
  Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 _localScale{1.0f};
  uint32_t _version = 0;
  Transform* _parent = nullptr;  // the parent object's transform, kept by GameObject
  mutable Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool _matrixStale = true;
  mutable bool _inverseStale = true;
  mutable bool _rotationStale = true;
  mutable Mat4 _localToWorld{1.0f};
  mutable Mat4 _worldToLocal{1.0f};
};

}  // namespace engine
