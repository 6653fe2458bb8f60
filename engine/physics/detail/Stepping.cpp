// One physics step: changes flushed, moved transforms pushed to Bullet, gathered
// forces applied, the step itself, and dynamic poses written back.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

void ClampAngular(btRigidBody& body, float limit) {
  btVector3 w = body.getAngularVelocity();
  btScalar speed = w.length();
  if (speed > limit && speed > 0) body.setAngularVelocity(w * (limit / speed));
}

}  // namespace

void WorldImpl::Step(float dt) {
  if (!(dt > 0.0f)) return;
  if (std::abs(dt - dampingStep) > 1e-6f) {
    // Drag is converted for the step length; re-apply when it changes.
    dampingStep = dt;
    for (BodyState* b : allBodies)
      if (b->rigidbody) ApplyBodyProperties(*b);
  }
  Flush();
  events.clear();
  SyncBeforeStep(dt);
  world.stepSimulation(dt, 0, dt);
  WriteBack();
  GatherContacts();
  ++steps;
}

void WorldImpl::SyncOwnObject(ColliderState& s, bool force) {
  Collider& c = *s.collider;
  Transform& t = c.GetGameObject().GetTransform();
  uint64_t stamp = PoseStamp(t);
  if (stamp == s.stamp && !force) return;
  s.stamp = stamp;
  if (glm::abs(t.LossyScale()) != s.scale) {
    MarkCollider(&s);  // the shape is rebuilt for the new size at the next flush
    return;
  }
  btTransform pose = MakeTransform(t.TransformPoint(c.Center()), t.Rotation());
  btCollisionObject& o = *s.object;
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  world.updateSingleAabb(&o);
  if (!s.body) moved.push_back(&o);
}

void WorldImpl::SyncBeforeStep(float dt) {
  moved.clear();
  for (BodyState* b : bodiesInWorld) {
    Rigidbody& rb = *b->rigidbody;
    btRigidBody& body = *b->body;
    Transform& t = rb.GetTransform();
    uint64_t stamp = PoseStamp(t);
    bool teleported = stamp != b->stamp;
    b->stamp = stamp;

    if (b->partsOnChildren) {
      // Parts on child objects may have moved against the body (animated hands).
      bool changed = false;
      Quat invRot = glm::inverse(t.Rotation());
      Vec3 bodyPos = t.Position();
      for (size_t i = 0; i < b->parts.size(); ++i) {
        ColliderState* p = b->parts[i];
        Transform& ct = p->collider->GetTransform();
        uint64_t ps = PoseStamp(ct, &t);
        if (ps == p->stamp) continue;
        p->stamp = ps;
        if (glm::abs(ct.LossyScale()) != p->scale) {
          MarkCollider(p);
          continue;
        }
        Vec3 local = invRot * (ct.TransformPoint(p->collider->Center()) - bodyPos) - b->com;
        p->local = MakeTransform(local, invRot * ct.Rotation());
        if (b->compound) b->compound->updateChildTransform(static_cast<int>(i), p->local, false);
        changed = true;
      }
      if (changed && b->compound) {
        b->compound->recalculateLocalAabb();
        world.updateSingleAabb(&body);
      }
    }

    if (rb._hasMoveTarget) {
      rb._hasMoveTarget = false;
      btTransform target = MakeTransform(rb._movePosition + rb._moveRotation * b->com, rb._moveRotation);
      body.setWorldTransform(target);
      // Kinematic: Bullet derives the velocity from the move; dynamic: a teleport.
      if (!b->kinematic) body.setInterpolationWorldTransform(target);
      t.SetPositionAndRotation(rb._movePosition, rb._moveRotation);
      b->stamp = PoseStamp(t);
      body.activate(true);
    } else if (teleported) {
      btTransform pose = MakeTransform(t.Position() + t.Rotation() * b->com, t.Rotation());
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
    }

    if (b->kinematic) {
      b->preStepVelocity = ToVec(body.getLinearVelocity());
      continue;
    }
    // Gathered forces and instant changes (world axes; frozen axes stay frozen).
    btVector3 linearFactor = body.getLinearFactor();
    btVector3 angularFactor = body.getAngularFactor();
    bool touched = false;
    if (rb._deltaVelocity != Vec3(0.0f) || rb._impulse != Vec3(0.0f)) {
      Vec3 dv = rb._deltaVelocity + rb._impulse / rb._mass;
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(dv) * linearFactor);
      rb._deltaVelocity = rb._impulse = Vec3(0.0f);
      touched = true;
    }
    if (rb._deltaAngularVelocity != Vec3(0.0f) || rb._angularImpulse != Vec3(0.0f)) {
      btVector3 dw = ToBt(rb._deltaAngularVelocity) + body.getInvInertiaTensorWorld() * ToBt(rb._angularImpulse);
      body.setAngularVelocity(body.getAngularVelocity() + dw * angularFactor);
      rb._deltaAngularVelocity = rb._angularImpulse = Vec3(0.0f);
      touched = true;
    }
    if (rb._force != Vec3(0.0f)) {
      body.applyCentralForce(ToBt(rb._force));
      rb._force = Vec3(0.0f);
      touched = true;
    }
    if (rb._angularAcceleration != Vec3(0.0f)) {
      // Torque that gives this angular acceleration whatever the body's inertia.
      rb._torque += ToVec(body.getInvInertiaTensorWorld().inverse() * ToBt(rb._angularAcceleration));
      rb._angularAcceleration = Vec3(0.0f);
    }
    if (rb._torque != Vec3(0.0f)) {
      body.applyTorque(ToBt(rb._torque));
      rb._torque = Vec3(0.0f);
      touched = true;
    }
    if (touched) body.activate(true);
    ClampAngular(body, rb._maxAngularVelocity);
    b->preStepVelocity = ToVec(body.getLinearVelocity());
  }
  (void)dt;

  for (size_t i = 0; i < ownObjects.size(); ++i) SyncOwnObject(*ownObjects[i], false);
  for (const btCollisionObject* o : moved) WakeTouching(o);
  moved.clear();
  if (!dirtyColliders.empty() || !dirtyBodies.empty()) Flush();
}

void WorldImpl::WriteBack() {
  // Parents before children, so a child body's world pose lands where it belongs.
  for (BodyState* b : bodiesInWorld) {
    if (b->kinematic) continue;
    btRigidBody& body = *b->body;
    if (!body.isActive()) continue;
    ClampAngular(body, b->rigidbody->_maxAngularVelocity);
    const btTransform& pose = body.getWorldTransform();
    Quat rot = ToQuat(pose.getRotation());
    Vec3 pos = ToVec(pose.getOrigin()) - rot * b->com;
    b->rigidbody->GetTransform().SetPositionAndRotation(pos, rot);
  }
  for (BodyState* b : bodiesInWorld) {
    b->stamp = PoseStamp(b->rigidbody->GetTransform());
    // A body's triggers follow it at once, so queries after the step see them in place.
    for (ColliderState* t : b->triggers)
      if (t->objectInWorld) SyncOwnObject(*t, false);
  }
}

}  // namespace engine::detail
