// The living body kept upright on the ground and locked in the air.
#include "game/character/CharacterGroundCheckManager.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

class RigStabilization : public RagdollDashTest {
 protected:
  // Fighter() has already run a step before the ground is reported, so the step here is the one in
  // which the abilities see a grounded body and unlock.
  Parts Standing() {
    Options o;
    o.locomotion = true;
    o.stabilization = true;
    Parts f = Fighter(Vec3(0.0f), o);
    // No ground check in these tests: the ground is whatever the test says.
    f.stabilization->SetIsGrounded(true);
    world.Step();
    return f;
  }
};

// The tilt is in degrees about an axis in the body's own frame; the yaw is applied on top of it
// about the world's vertical.
struct TiltCase {
  const char* name;
  Vec3 axis;
  float tilt;
  float yaw;
};

// Calls SolveYStability() directly instead of stepping the world, so exactly one correction is
// measured and neither physics nor another ability adds to it.
TEST_F(RigStabilization, OneStepTakesThirtyPercentOfTheTiltOffAndKeepsTheHeading) {
  const TiltCase cases[] = {
      {"forward 45", Vec3(1, 0, 0), 45.0f, 0.0f},
      {"sideways 45 facing 60", Vec3(0, 0, 1), 45.0f, 60.0f},
      {"back 80 facing 200", Vec3(1, 0, 0), -80.0f, 200.0f},
      {"diagonal 30 facing 300", Vec3(1, 0, 1), 30.0f, 300.0f},
  };
  Parts f = Standing();
  for (const TiltCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The right-hand factor acts first: the body is tilted, then turned. Turning about the
    // vertical does not change the angle to up, so the starting tilt is exactly |tilt|.
    const Quat start = Rotation::Euler(0.0f, c.yaw, 0.0f) * Rotation::AngleAxis(c.tilt, Vec::Normalized(c.axis));
    f.root->GetTransform().SetRotation(start);
    // Lifted so that no locked axis interferes with the angular velocity set next.
    f.rigidbody->SetConstraints(RigidbodyConstraints::None);
    f.rigidbody->SetAngularVelocity(Vec3(0.0f, 2.0f, 1.0f));
    const float headingBefore = Rotation::ToEuler(start).y;
    f.stabilization->SolveYStability();
    const Quat after = f.root->GetTransform().Rotation();
    // A normalised linear blend of 0.3 towards upright: close to 70 % of the tilt left.
    EXPECT_NEAR(TiltDegrees(after), std::abs(c.tilt) * 0.7f, 0.6f);
    // DeltaAngle takes the short way round, so headings on either side of 360 still compare as
    // close.
    EXPECT_NEAR(Mathf::DeltaAngle(Rotation::ToEuler(after).y, headingBefore), 0.0f, 1.0f);
    // The same call damps the spin to 80 %: 2 becomes 1.6 and 1 becomes 0.8.
    ExpectNear(f.rigidbody->AngularVelocity(), Vec3(0.0f, 1.6f, 0.8f));
  }
}

TEST_F(RigStabilization, AGroundedFighterTiltedFortyFiveDegreesComesBackUprightOverAFewFrames) {
  Parts f = Standing();
  // Turning levels the body too; hold it off to see stabilisation alone.
  f.rotation->AddDeactivator(&world.Spawn("Hold"));
  f.root->GetTransform().SetRotation(Rotation::Euler(0.0f, 90.0f, 0.0f) * Rotation::AngleAxis(45.0f, Vec3(1, 0, 0)));
  float tilt = 45.0f;
  for (int frame = 1; frame <= 6; ++frame) {
    f.stabilization->SetIsGrounded(true);
    world.Step();
    const float now = TiltDegrees(f.root->GetTransform().Rotation());
    // Compared with the tilt measured in the previous frame, so small errors do not add up. Six
    // frames leave 45 * 0.7^6, about 5.3 degrees, hence the final limit of 6.
    EXPECT_NEAR(now, tilt * 0.7f, 0.6f) << "frame " << frame;
    tilt = now;
  }
  EXPECT_LT(tilt, 6.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(f.root->GetTransform().EulerAngles().y, 90.0f), 0.0f, 0.5f);
}

TEST_F(RigStabilization, InTheAirWalkingTurningAndDashingAreLockedUntilTheFrameOfLanding) {
  Parts f = Standing();
  f.stabilization->SetIsGrounded(false);
  world.Step();
  EXPECT_FALSE(f.movement->IsActive());
  EXPECT_FALSE(f.rotation->IsActive());
  EXPECT_FALSE(f.dash->IsActive());
  f.root->GetTransform().SetRotation(Rotation::AngleAxis(20.0f, Vec3(1, 0, 0)));
  world.Step(3);
  EXPECT_NEAR(TiltDegrees(f.root->GetTransform().Rotation()), 20.0f, 0.01f) << "no stabilising in the air";

  f.stabilization->SetIsGrounded(true);
  world.Step();
  EXPECT_TRUE(f.movement->IsActive());
  EXPECT_TRUE(f.rotation->IsActive());
  EXPECT_TRUE(f.dash->IsActive());
  // One correction takes 20 degrees to about 14, so staying under 15 shows that it ran in this
  // very step.
  EXPECT_LT(TiltDegrees(f.root->GetTransform().Rotation()), 15.0f) << "stabilising starts in the landing frame";
}

TEST_F(RigStabilization, AStunPausesStabilisationAndTheLocksForItsWindow) {
  Parts f = Standing();
  f.stabilization->SetKnockoutDuration(0.2f);
  // The stun starts before the ground is lost, so the window is already open when the air lock
  // would otherwise take hold.
  f.stabilization->Stun();
  f.stabilization->SetIsGrounded(false);
  world.Step(5);  // 0.1 s
  EXPECT_TRUE(f.movement->IsActive()) << "the air lock waits for the window too";
  // Fifteen steps make 0.3 s, past the 0.2 s window, so the lock has to have caught up.
  world.Step(10);
  EXPECT_FALSE(f.movement->IsActive());
}

TEST_F(RigStabilization, DeathReleasesEveryConstraintSoTheBodyMayTumble) {
  Parts f = Standing();
  // Makes sure there is something to release; otherwise the check after death would prove nothing.
  ASSERT_NE(f.rigidbody->Constraints(), RigidbodyConstraints::None);
  ASSERT_TRUE(f.health->Damage(HitFrom(nullptr, 500.0f)));
  EXPECT_FALSE(f.stabilization->IsActive());
  EXPECT_EQ(f.rigidbody->Constraints(), RigidbodyConstraints::None);
  // This fighter has no ragdoll, so its own body stays dynamic and does the tumbling. With a
  // ragdoll the root turns kinematic and the limbs fall instead.
  EXPECT_FALSE(f.rigidbody->IsKinematic());
}

// The probe is identified by the root transform and capsule, so both abilities must return the
// very same pointers.
TEST_F(RigStabilization, ItSharesTheMovementAbilitysProbe) {
  Parts f = Standing();
  EXPECT_EQ(f.stabilization->Transform(), f.movement->Transform());
  EXPECT_EQ(f.stabilization->CapsuleCollider(), f.movement->CapsuleCollider());
}

TEST_F(RigStabilization, TheGroundCheckProbesItTogetherWithMovementInOneProbe) {
  Kelvash::Character::CharacterGroundCheckManager manager{nullptr};
  manager.Initialize();
  Floor(0.0f);
  Parts f = Standing();
  // Clears the flag that Standing() set by hand, so the true value after Tick() can only come from
  // the probe.
  f.stabilization->SetIsGrounded(false);
  manager.Tick();
  // Movement and stabilisation are both counted under the root transform, yet a single probe
  // command answers for the two.
  EXPECT_EQ(manager.CountFor(&f.root->GetTransform()), 2u);
  EXPECT_EQ(manager.LastCommands().size(), 1u);
  EXPECT_TRUE(f.stabilization->IsGrounded());
  f.root->GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
  world.Step();
  manager.Tick();
  EXPECT_FALSE(f.stabilization->IsGrounded());
  manager.Dispose();
}

}  // namespace
}  // namespace ragdoll_tests
