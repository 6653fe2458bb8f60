#pragma once
// The record handed to OnCollisionEnter / OnCollisionExit: the other collider and
// its body, up to four contact points and the relative velocity at impact. It is
// seen from the receiving side: GetCollider() is the *other* collider, normals
// point from the other collider towards this one.
#include <cstdint>
#include <span>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
namespace detail {
struct WorldImpl;
}

struct ContactPoint {
  Vec3 point{0.0f};
  /// Points away from the other collider, towards this one.
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// Negative when the shapes overlap, world units.
  float separation = 0.0f;
};

class Collision {
 public:
  static constexpr int kMaxContacts = 4;

  /// The other collider (null if it was destroyed meanwhile).
  Collider* GetCollider() const { return _other.Get(); }
  /// The other collider's body, or null when it is static.
  Rigidbody* GetRigidbody() const { return _otherBody.Get(); }
  /// The object of the other body if it has one, else of the other collider.
  GameObject* GetGameObject() const;
  Transform* GetTransform() const;
  /// This side's collider.
  Collider* ThisCollider() const { return _this.Get(); }

  /// The other side's velocity minus this side's, taken before the step that made
  /// the contact (the impact speed for an enter).
  Vec3 RelativeVelocity() const { return _relativeVelocity; }
  int ContactCount() const { return _contactCount; }
  const ContactPoint& GetContact(int index) const { return _contacts[index]; }
  std::span<const ContactPoint> Contacts() const { return {_contacts, static_cast<size_t>(_contactCount)}; }

 private:
  friend struct detail::WorldImpl;

  Ref<Collider> _this;
  Ref<Collider> _other;
  Ref<Rigidbody> _otherBody;
  Vec3 _relativeVelocity{0.0f};
  ContactPoint _contacts[kMaxContacts];
  int _contactCount = 0;
};

}  // namespace engine
