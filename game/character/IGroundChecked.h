#pragma once
// An object whose ground contact the level's CharacterGroundCheckManager probes
// once per frame. Objects returning the same transform share one probe.
#include "engine/physics/RaycastHit.h"
#include "framework/lifetime_management/ILifetime.h"

namespace engine {
class Transform;
class CapsuleCollider;
}  // namespace engine

namespace Kelvash::Character {

class IGroundChecked : public virtual Torvane::LifetimeManagement::ILifetime {
  TORVANE_LIFETIME_INTERFACE(IGroundChecked)

 public:
  /// Written by the manager every frame: a non-trigger collider was hit.
  virtual bool IsGrounded() const = 0;
  virtual void SetIsGrounded(bool grounded) = 0;
  /// The probe's hit, written every frame; empty when nothing was hit.
  virtual const engine::RaycastHit& SpherecastHitInfo() const = 0;
  virtual void SetSpherecastHitInfo(const engine::RaycastHit& hit) = 0;
  /// The transform the capsule belongs to; also the key that groups objects.
  virtual engine::Transform* Transform() const = 0;
  /// The capsule whose centre, radius and height shape the probe.
  virtual engine::CapsuleCollider* CapsuleCollider() const = 0;
};

}  // namespace Kelvash::Character
