// The limp body at death and the fling out of the arena.
#include "engine/render/Camera.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

class Ragdoll : public RagdollDashTest {
 protected:
  // Returns a living fighter that is able to go limp; the test has to kill it. Gravity is on and
  // there is no floor, so from the default height of 3 it falls freely while the world steps.
  Parts Limp(bool dropout = false, Vec3 at = Vec3(0.0f, 3.0f, 0.0f)) {
    Options o;
    o.gravity = true;
    o.locomotion = true;
    o.stabilization = true;
    o.ragdoll = true;
    o.dropout = dropout;
    return Fighter(at, o);
  }
};

TEST_F(Ragdoll, WhileTheFighterLivesTheLimbsAreKinematicAndOutOfTheWorld) {
  Parts f = Limp();
  // Asserted rather than expected, because the loop below would check nothing if there were no
  // limbs.
  ASSERT_EQ(f.ragdoll->LimbCount(), 2u);
  for (size_t i = 0; i < f.ragdoll->LimbCount(); ++i) {
    EXPECT_TRUE(f.ragdoll->LimbBody(i)->IsKinematic());
    EXPECT_FALSE(f.ragdoll->LimbCollider(i)->Enabled());
    EXPECT_EQ(f.ragdoll->LimbCollider(i)->GetGameObject().Layer(), LayerMask::NameToLayer("RagdollLimb"));
  }
  EXPECT_TRUE(f.capsule->Enabled());
  EXPECT_TRUE(f.sphere->Enabled());
  EXPECT_TRUE(f.animator->Enabled());
  // Knocked about but alive: still one animated body.
  ASSERT_TRUE(f.health->Damage(HitFrom(nullptr, 30.0f)));
  // The hit of 30 leaves 70 of 100 health, so the fighter is hurt but not dead.
  EXPECT_FALSE(f.ragdoll->IsRagdollOn());
  EXPECT_FALSE(f.rigidbody->IsKinematic());
}

// No step runs between the blow and the first checks, so the switch from one animated body to
// loose limbs has to happen inside Damage().
TEST_F(Ragdoll, AtDeathTheBodyHoldsStillAndTheLimbsFallButStayTogether) {
  Parts f = Limp();
  // Read back from the transform instead of assumed to be (0, 3, 0), because gravity has already
  // acted during the step in Fighter().
  const Vec3 bodyAt = f.root->GetTransform().Position();
  ASSERT_TRUE(f.health->Damage(HitFrom(nullptr, 100.0f)));
  EXPECT_TRUE(f.ragdoll->IsRagdollOn());
  EXPECT_TRUE(f.rigidbody->IsKinematic());
  EXPECT_FALSE(f.capsule->Enabled());
  EXPECT_FALSE(f.sphere->Enabled());
  EXPECT_FALSE(f.animator->Enabled());
  for (size_t i = 0; i < f.ragdoll->LimbCount(); ++i) {
    EXPECT_FALSE(f.ragdoll->LimbBody(i)->IsKinematic());
    EXPECT_TRUE(f.ragdoll->LimbCollider(i)->Enabled());
  }
  Transform& torso = f.ragdoll->LimbBody(0)->GetTransform();
  Transform& arm = f.ragdoll->LimbBody(1)->GetTransform();
  // Measured before anything moves. The bones are 0.4 apart along x at the same height, and this
  // gap is the base for the stretch limit below.
  const float restGap = Vec::Distance(torso.Position(), arm.Position());
  // Knock the torso sideways: the arm is not pushed, only its tether can bring it along.
  f.ragdoll->LimbBody(0)->SetVelocity(Vec3(5.0f, 0.0f, 0.0f));
  // Thirty steps of 0.02 s are 0.6 s. A free fall covers about 1.8 m in that time, and 5 m/s would
  // carry the torso 3 m if the arm did not hold it back, so both limits of 1 leave ample room.
  world.Step(30);
  EXPECT_GT(torso.Position().x, 1.0f);
  EXPECT_LT(torso.Position().y, 3.0f + 0.8f - 1.0f) << "the torso fell";
  // The tether may give by MaxStretch beyond the rest gap, and the extra 0.02 absorbs solver
  // error.
  EXPECT_LT(Vec::Distance(torso.Position(), arm.Position()), restGap + f.ragdoll->MaxStretch + 0.02f)
      << "the arm hangs on";
  // The root is kinematic now, so it must stay where it was at death while its limbs fall away.
  ExpectNear(f.root->GetTransform().Position(), bodyAt);
  // The visible bone is posed by its limb.
  ExpectNear(f.limbBone->GetTransform().Position(), arm.Position(), 1e-3f);
}

// The fighter is still dead here. Switching off therefore follows from the ability being
// deactivated and not from regained health, and it undoes what death did to the body, colliders,
// limbs and animator.
TEST_F(Ragdoll, DeactivatingTheAbilitySwitchesTheRagdollOffAgain) {
  Parts f = Limp();
  ASSERT_TRUE(f.health->Damage(HitFrom(nullptr, 100.0f)));
  // The deactivator is just an object that holds the ability off; the fighter's own root serves as
  // well as any other.
  f.ragdoll->AddDeactivator(f.root);
  EXPECT_FALSE(f.ragdoll->IsRagdollOn());
  EXPECT_FALSE(f.rigidbody->IsKinematic());
  EXPECT_TRUE(f.capsule->Enabled());
  EXPECT_TRUE(f.ragdoll->LimbBody(0)->IsKinematic());
  EXPECT_FALSE(f.ragdoll->LimbCollider(1)->Enabled());
  EXPECT_TRUE(f.animator->Enabled());
}

// Derives from Ragdoll so that the last test can use Limp(). The other tests use Victim(), which
// has no ragdoll.
class Fling : public Ragdoll {
 protected:
  // Gravity stays off, so after the blow any movement of the body comes from the fling alone.
  Parts Victim(Vec3 at = Vec3(0.0f)) {
    Options o;
    o.locomotion = true;
    o.dropout = true;
    return Fighter(at, o, "Victim");
  }
  Parts Attacker(Vec3 at) { return Fighter(at, {}, "Attacker"); }
};

struct FlingCase {
  const char* name;
  Vec3 attacker;
  Vec3 direction;
};

// Only the direction is computed, so nobody is hurt and one victim serves all cases. For the first
// case the way from the attacker is (1, 0, 0); with its height set to 1 it becomes (1, 1, 0),
// which normalises to (s, s, 0). In the second, (0, -0.5, -2) normalises to z = -0.9701, and (0,
// 1, -0.9701) normalises to (0, 0.71777, -0.69628).
TEST_F(Fling, AFighterKilledOffScreenFliesAwayFromItsAttackerAndUpwards) {
  const float s = 1.0f / std::sqrt(2.0f);
  const FlingCase cases[] = {
      {"attacker west: east and up at 45", Vec3(-1.0f, 0.0f, 0.0f), Vec3(s, s, 0.0f)},
      // h is normalised in 3D before its height is replaced by 1.
      {"attacker north, higher: south and up", Vec3(0.0f, 0.5f, 2.0f), Vec3(0.0f, 0.71777f, -0.69628f)},
      {"attacker south-east", Vec3(3.0f, 0.0f, -3.0f), Vec3(-0.5f, s, 0.5f)},
  };
  Parts victim = Victim();
  for (const FlingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ka::Damage d = HitFrom(nullptr, 10.0f, c.attacker);
    ExpectNear(victim.dropout->FlingDirection(d), c.direction);
  }
}

TEST_F(Fling, TheKillingBlowFlingsTheBodyWithoutItsCollidersAndSpinsItThreeFramesLater) {
  Parts victim = Victim();
  Parts attacker = Attacker(Vec3(-1.0f, 0.0f, 0.0f));
  // Set before the killing blow, which is what starts the fling.
  victim.dropout->SetForce(1000.0f);
  ASSERT_TRUE(victim.health->Damage(HitFrom(attacker.unit, 100.0f)));
  EXPECT_FALSE(victim.capsule->Enabled());
  EXPECT_FALSE(victim.sphere->Enabled());
  EXPECT_FALSE(victim.movement->IsActive());
  // 1000 N on 1 kg over one 0.02 s step: 20 m/s along (1, 1, 0) / sqrt 2. Without
  // colliders the body is out of the physics world and the ability flies it.
  const Vec3 start = victim.root->GetTransform().Position();
  const Quat heading = victim.root->GetTransform().Rotation();
  world.Step();
  EXPECT_TRUE(victim.dropout->IsFlying());
  EXPECT_LT(Rotation::Angle(victim.root->GetTransform().Rotation(), heading), 1e-3f) << "no spin before three frames";
  world.Step(9);
  const float s = 1.0f / std::sqrt(2.0f);
  // Ten steps of 0.02 s at 20 m/s cover 4 m, which is 4 * 0.7071 = 2.83 both east and up. The path
  // is straight because this victim has no gravity.
  ExpectNear(victim.root->GetTransform().Position() - start, Vec3(4.0f * s, 4.0f * s, 0.0f), 0.05f);
  EXPECT_GT(Rotation::Angle(victim.root->GetTransform().Rotation(), heading), 1.0f) << "spinning";
}

// The hit carries a position to the west but no source unit. The missing unit is what makes the
// death environmental; the position alone does not cause a fling.
TEST_F(Fling, AnEnvironmentalDeathIsNotFlungAndKeepsItsColliders) {
  Parts victim = Victim();
  ASSERT_TRUE(victim.health->Damage(HitFrom(nullptr, 100.0f, Vec3(-1.0f, 0.0f, 0.0f))));
  world.Step(5);
  EXPECT_TRUE(victim.capsule->Enabled());
  EXPECT_TRUE(victim.sphere->Enabled());
  // With gravity off, a body that is not flung has nothing to move it, so its speed stays at zero.
  EXPECT_LT(Vec::Magnitude(victim.rigidbody->Velocity()), 1e-3f);
}

// The rig supplies the direction and the camera decides whether the body is on screen. They are
// separate objects, so turning the camera leaves the rig's direction untouched.
TEST_F(Fling, OnScreenTheBodyFliesTowardsTheCameraRig) {
  Parts victim = Victim();
  GameObject& rig = world.Spawn("CameraRig");
  rig.GetTransform().SetPosition(Vec3(0.0f, 8.0f, -8.0f));
  GameObject& cameraObject = world.Spawn("Camera");
  cameraObject.GetTransform().SetPosition(Vec3(0.0f, 8.0f, -8.0f));
  cameraObject.GetTransform().LookAt(Vec3(0.0f));
  auto& camera = cameraObject.AddComponent<Camera>();
  victim.dropout->SetDirection(&rig.GetTransform());
  victim.dropout->SetCamera(&camera);
  ka::Damage d = HitFrom(nullptr, 10.0f, Vec3(-1.0f, 0.0f, 0.0f));
  // The plain direction to the rig is (0, 0.707, -0.707). The height is not replaced by 1 here,
  // which would give (0, 0.816, -0.577) instead.
  ExpectNear(victim.dropout->FlingDirection(d), Vec::Normalized(Vec3(0.0f, 8.0f, -8.0f)));
  // Turned away, the camera no longer sees the body: away from the attacker again.
  cameraObject.GetTransform().LookAt(Vec3(0.0f, 8.0f, -20.0f));
  const float s = 1.0f / std::sqrt(2.0f);
  ExpectNear(victim.dropout->FlingDirection(d), Vec3(s, s, 0.0f));
}

// The torso limb is measured because the limbs are separate bodies that have to travel with the
// fling. Limp() turns gravity on, which eats into the rise over these 0.2 s.
TEST_F(Fling, WithARagdollTheFlingCarriesTheLimpLimbsOut) {
  Parts victim = Limp(true, Vec3(0.0f));
  Parts attacker = Attacker(Vec3(-1.0f, 0.0f, 0.0f));
  ASSERT_TRUE(victim.health->Damage(HitFrom(attacker.unit, 100.0f)));
  ASSERT_TRUE(victim.ragdoll->IsRagdollOn());
  const Vec3 torsoAt = victim.ragdoll->LimbBody(0)->GetTransform().Position();
  world.Step(10);
  const Vec3 moved = victim.ragdoll->LimbBody(0)->GetTransform().Position() - torsoAt;
  EXPECT_GT(moved.x, 1.0f) << "carried east";
  EXPECT_GT(moved.y, 0.5f) << "and up";
}

}  // namespace
}  // namespace ragdoll_tests
