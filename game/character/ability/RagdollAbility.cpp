/*
 * Switches a fighter between its animated body and a set of loose limb bodies. Construct builds
 * the limb list once and puts it in the off state; the killed event turns it on, and deactivation
 * turns it off again. While on, OnFixedUpdate tethers the limbs to the first one and OnLateUpdate
 * copies their poses to the rig. The order of the limb list matters, since its first entry is the
 * anchor.
 */
#include "game/character/ability/RagdollAbility.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/HealthAbility.h"

using namespace engine;
using Kelvash::Character::PhysicsCharacter;
using Kelvash::Character::Ability::CharacterAnimatorAbility;
using Kelvash::Character::Ability::Damage;
using Kelvash::Character::Ability::HealthAbility;

namespace {

PhysicsCharacter* BodyOf(Kelvash::Character::CharacterUnit* unit) {
  if (!unit) return nullptr;
  // During construction the unit may not have looked its body up yet.
  if (PhysicsCharacter* body = unit->PhysicsCharacter()) return body;
  return unit->GetGameObject().GetComponent<PhysicsCharacter>();
}

// `path` under the root, else the first descendant whose path ends with it (so
// "Rig/ArmL" finds the arm wherever the rig's prefab was nested).
GameObject* FindBone(GameObject& root, const std::string& path) {
  if (GameObject* direct = root.Find(path)) return direct;
  // The leading slash forces a match on whole names: "/Rig/ArmL" fits "Hero/Visual/Rig/ArmL" but
  // not "Hero/BigRig/ArmL".
  const std::string suffix = "/" + path;
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    GameObject* child = root.Child(i);
    const std::string childPath = child->Path();
    // The size check comes first because the unsigned subtraction would wrap for a path shorter
    // than the suffix.
    if (childPath.size() >= suffix.size() && childPath.compare(childPath.size() - suffix.size(), suffix.size(), suffix) == 0)
      return child;
    if (GameObject* found = FindBone(*child, path)) return found;
  }
  return nullptr;
}

}  // namespace

void RagdollAbility::Construct() {
  // The limbs must exist before DisableRagdoll, which makes each one kinematic and turns its
  // collider off.
  BuildLimbs();
  DisableRagdoll();
  _health = GetAbility<HealthAbility>();
  if (_health) _health->Killed.Add<&RagdollAbility::OnKilled>(this);
}

void RagdollAbility::Dispose() {
  Torvane::TimeManagement::DisableFixedUpdates(this);
  Torvane::TimeManagement::DisableLateUpdates(this);
}

void RagdollAbility::OnDeactivated() { DisableRagdoll(); }

void RagdollAbility::OnKilled(HealthAbility* /*health*/, Damage /*damage*/) { EnableRagdoll(); }

void RagdollAbility::BuildLimbs() {
  if (_built) return;
  _built = true;
  // Ready colliders go in before the described limbs, so the first usable one becomes the anchor.
  // Their bone stays null, so they neither copy a bone's pose nor drive one.
  for (Collider* collider : ragdollColliders) {
    if (!collider) continue;
    Limb limb;
    limb.collider = collider;
    limb.body = collider->GetGameObject().GetComponent<Rigidbody>();
    if (!limb.body) {
      Log::Warning("Ragdoll limb " + collider->GetGameObject().Path() + " has no rigid body", this);
      continue;
    }
    _limbs.push_back(limb);
  }
  const int layer = Layers::NameToLayer("RagdollLimb");
  GameObject& root = Unit()->GetGameObject();
  for (const LimbDescription& d : limbs) {
    GameObject* bone = FindBone(root, d.bone);
    if (!bone) {
      Log::Warning("Ragdoll: the fighter has no bone " + d.bone, this);
      continue;
    }
    // The limb hangs under the ability's object, not under the bone; as a child of the bone it
    // would be moved again whenever OnLateUpdate writes the bone's pose.
    GameObject& object = GameObject::Create("Limb " + bone->Name(), &GetGameObject());
    if (layer >= 0) object.SetLayer(layer);
    object.GetTransform().SetPositionAndRotation(bone->GetTransform().Position(), bone->GetTransform().Rotation());
    Limb limb;
    switch (d.shape) {
      case LimbDescription::Shape::Box: {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(d.size);
        limb.collider = &box;
        break;
      }
      case LimbDescription::Shape::Sphere: {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(d.radius);
        limb.collider = &sphere;
        break;
      }
      case LimbDescription::Shape::Capsule: {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(d.radius);
        capsule.SetHeight(d.height);
        limb.collider = &capsule;
        break;
      }
    }
    // The limb object has just taken the bone's position and rotation, which lets the centre be
    // given in the bone's space.
    limb.collider->SetCenter(d.center);
    limb.collider->SetEnabled(false);
    limb.body = &object.AddComponent<Rigidbody>();
    limb.body->SetIsKinematic(true);
    limb.body->SetMass(d.mass);
    limb.body->SetAngularDrag(1.0f);
    limb.bone = &bone->GetTransform();
    _limbs.push_back(limb);
  }
}

Animator* RagdollAbility::ResolveAnimator() {
  // The first animator found is cached: an assigned one wins, then the animator ability's, then a
  // search of the unit's children. The result can still be null, so callers check it.
  if (animator) return animator;
  if (auto* a = GetAbility<CharacterAnimatorAbility>())
    if (a->GetAnimator()) return animator = a->GetAnimator();
  if (Unit()) animator = Unit()->GetGameObject().GetComponentInChildren<Animator>(true);
  return animator;
}

void RagdollAbility::SetBodyLimp(bool limp) {
  PhysicsCharacter* body = BodyOf(Unit());
  if (!body) return;
  if (Rigidbody* rb = body->Rigidbody()) rb->SetIsKinematic(limp);
  if (Collider* c = static_cast<Collider*>(body->CapsuleCollider())) c->SetEnabled(!limp);
  if (Collider* c = static_cast<Collider*>(body->SphereCollider())) c->SetEnabled(!limp);
}

void RagdollAbility::DisableRagdoll() {
  _on = false;
  SetBodyLimp(false);
  for (Limb& limb : _limbs) {
    limb.body->SetIsKinematic(true);
    limb.collider->SetEnabled(false);
  }
  if (Animator* a = ResolveAnimator()) a->SetEnabled(true);
  Torvane::TimeManagement::DisableFixedUpdates(this);
  Torvane::TimeManagement::DisableLateUpdates(this);
}

void RagdollAbility::EnableRagdoll() {
  SetBodyLimp(true);
  // Each limb is posed before it is released, and old velocities are cleared so that nothing
  // carries over from an earlier use.
  for (Limb& limb : _limbs) {
    // Limbs start from the pose the animation left the bones in.
    if (limb.bone)
      limb.body->GetTransform().SetPositionAndRotation(limb.bone->Position(), limb.bone->Rotation());
    limb.body->SetIsKinematic(false);
    limb.body->SetVelocity(Vec3(0.0f));
    limb.body->SetAngularVelocity(Vec3(0.0f));
    limb.collider->SetEnabled(true);
  }
  if (!_limbs.empty()) {
    const Transform& anchor = _limbs.front().body->GetTransform();
    // This has to follow the loop above, which sets every angular velocity to zero.
    _limbs.front().body->SetAngularVelocity(anchor.Right() * -Topple);
    const Quat inverse = Rotation::Inverse(anchor.Rotation());
    for (Limb& limb : _limbs) {
      const Transform& t = limb.body->GetTransform();
      // Rest poses are measured once all limbs stand in their starting pose, relative to the
      // anchor, so the whole arrangement can later move and turn with it.
      limb.restPosition = anchor.InverseTransformPoint(t.Position());
      limb.restRotation = inverse * t.Rotation();
    }
  }
  // A running animator would keep posing the same bones that OnLateUpdate writes.
  if (Animator* a = ResolveAnimator()) a->SetEnabled(false);
  _on = true;
  Torvane::TimeManagement::EnableFixedUpdates(this);
  Torvane::TimeManagement::EnableLateUpdates(this);
}

void RagdollAbility::AddFling(Vec3 force, float bodyMass) {
  if (!_on || bodyMass <= 0.0f) return;
  // A force of 600 on a body mass of 60 with a 0.02 s step gives 600 × 0.02 / 60 = 0.2 units per
  // second. VelocityChange ignores the limb's own mass, so light and heavy limbs gain the same
  // speed and the body flies as one.
  const Vec3 deltaV = force * (Time::FixedDeltaTime() / bodyMass);
  for (Limb& limb : _limbs) limb.body->AddForce(deltaV, ForceMode::VelocityChange);
}

void RagdollAbility::AddSpin(Vec3 torque, float bodyMass) {
  if (!_on || bodyMass <= 0.0f) return;
  // A limb of mass 2 in a body mass of 60 receives 2/60 of the torque.
  for (Limb& limb : _limbs) limb.body->AddTorque(torque * (limb.body->Mass() / bodyMass), ForceMode::Force);
}

void RagdollAbility::OnFixedUpdate() {
  // The anchor moves freely, so with fewer than two limbs there is nothing to tether.
  if (!_on || _limbs.size() < 2) return;
  const float dt = Time::FixedDeltaTime();
  Rigidbody& anchorBody = *_limbs.front().body;
  const Transform& anchor = anchorBody.GetTransform();
  const Vec3 anchorVelocity = anchorBody.Velocity();
  const Quat anchorRotation = anchor.Rotation();
  for (size_t i = 1; i < _limbs.size(); ++i) {
    Limb& limb = _limbs[i];
    Transform& t = limb.body->GetTransform();
    const Vec3 target = anchor.TransformPoint(limb.restPosition);
    Vec3 error = target - t.Position();
    const Vec3 velocity = limb.body->Velocity();
    // A damped spring advanced by one step: with the default values and dt = 0.02, an error of 0.1
    // adds 0.1 × 160 × 0.02 = 0.32 to the speed. Damping acts on the velocity relative to the
    // anchor, so it does not brake the fall they share.
    limb.body->SetVelocity(velocity + (error * Stiffness - (velocity - anchorVelocity) * Damping) * dt);
    const float stretch = Vec::Magnitude(error);
    // The limb is pulled back along the line to its place: at a stretch of 0.5 with a limit of
    // 0.2, the error is scaled by 0.4 and the limb ends 0.2 away on the same side.
    if (stretch > MaxStretch) t.SetPosition(target - error * (MaxStretch / stretch));
    // The remaining angle shrinks by the same share each step: with 0.12, a gap of 90 degrees
    // becomes 79.2, then about 69.7.
    t.SetRotation(Rotation::Slerp(t.Rotation(), anchorRotation * limb.restRotation, RotationFollow));
  }
}

void RagdollAbility::OnLateUpdate() {
  if (!_on) return;
  // Parents first (the list starts at the anchor), so children land where their limb is.
  for (Limb& limb : _limbs)
    if (limb.bone) {
      const Transform& t = limb.body->GetTransform();
      limb.bone->SetPositionAndRotation(t.Position(), t.Rotation());
    }
}
