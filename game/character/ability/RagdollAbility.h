#pragma once
// The limp body of a dead fighter. While the fighter lives its limb bodies are
// kinematic with their colliders off (they cost nothing); on death the animated
// body is held still with its colliders off and the limbs fall.
//
// Our physics has no joints, so each limb is a free body that a soft tether keeps
// near the anchor limb (the first one): every physics step it is pulled towards
// the place it had relative to the anchor when the fighter died, its rotation
// eases towards that place's rotation, and it never strays further than
// MaxStretch. The visible rig bones then take the limbs' poses each late update,
// since the animator that posed them is off.
//
// Limbs come from content: either ready limb colliders (`ragdollColliders`, each
// object also carrying its rigid body), or limb descriptions (`limbs`) naming a
// rig bone by its path under the fighter, for which the ability makes the limb
// body itself, on the "RagdollLimb" layer, when the fighter is built.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "framework/time_management/IFixedUpdatable.h"
#include "framework/time_management/ILateUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Kelvash::Character::Ability {
class HealthAbility;
}

class RagdollAbility : public Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
                       public Torvane::TimeManagement::IFixedUpdatable,
                       public Torvane::TimeManagement::ILateUpdatable {
  TORVANE_LIFETIME_CLASS(RagdollAbility, Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
                         Torvane::TimeManagement::IFixedUpdatable, Torvane::TimeManagement::ILateUpdatable)

 public:
  /// A limb the ability builds: a box, sphere or capsule around a rig bone.
  struct LimbDescription {
    enum class Shape { Box, Sphere, Capsule };
    std::string bone;  // path under the fighter's root, e.g. "Visual/Rig/ArmL"
    Shape shape = Shape::Box;
    engine::Vec3 center{0.0f};  // in the bone's space
    engine::Vec3 size{0.2f};    // box
    float radius = 0.1f;        // sphere, capsule
    float height = 0.4f;        // capsule (y axis)
    float mass = 2.0f;
  };

  std::vector<engine::Collider*> ragdollColliders;
  std::vector<LimbDescription> limbs;
  engine::Animator* animator = nullptr;

  /// Tether spring (1/s²) and damping (1/s) of each limb towards its place.
  float Stiffness = 160.0f;
  float Damping = 14.0f;
  /// Share of the remaining rotation a limb eases per physics step.
  float RotationFollow = 0.12f;
  /// Furthest a limb may stray from its place, world units.
  float MaxStretch = 0.2f;
  /// Backward tumble (rad/s) given to the anchor as the body goes limp: without
  /// joints a torso that only drops would come to rest sitting upright on its legs.
  float Topple = 4.0f;

  bool IsRagdollOn() const { return _on; }
  void EnableRagdoll();
  void DisableRagdoll();

  /// Velocity the fling force would give a body of `bodyMass` in one physics
  /// step, given to every limb (the body itself is held still while limp).
  void AddFling(engine::Vec3 force, float bodyMass);
  /// The spin torque, shared over the limbs by their share of `bodyMass`.
  void AddSpin(engine::Vec3 torque, float bodyMass);

  /// Limb bodies in order; the first is the anchor.
  size_t LimbCount() const { return _limbs.size(); }
  engine::Rigidbody* LimbBody(size_t index) const { return _limbs[index].body; }
  engine::Collider* LimbCollider(size_t index) const { return _limbs[index].collider; }

  void OnFixedUpdate() override;
  void OnLateUpdate() override;

 protected:
  void Construct() override;
  void OnDeactivated() override;
  void Dispose() override;

 private:
  struct Limb {
    engine::Collider* collider = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* bone = nullptr;  // the visible bone it poses, if any
    engine::Vec3 restPosition{0.0f};    // in the anchor's space at death
    engine::Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void BuildLimbs();
  void OnKilled(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);
  engine::Animator* ResolveAnimator();
  void SetBodyLimp(bool limp);

  std::vector<Limb> _limbs;
  Kelvash::Character::Ability::HealthAbility* _health = nullptr;
  bool _on = false;
  bool _built = false;
};
