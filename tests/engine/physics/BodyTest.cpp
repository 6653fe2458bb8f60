// Bodies: resting, gravity, kinematic switching, force modes, freezes, compounds.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtils.h"

namespace physics_tests {
namespace {

// Falling 3 units takes about 0.8 s, which leaves more than 2 s of the 3 s for settling.
TEST_F(PhysicsTest, ACapsuleDroppedOnABoxComesToRestOnItsTop) {
  Ground(0.0f);
  Rigidbody& body = CapsuleBody(Vec3(0.0f, 3.0f, 0.0f));
  // Without these the capsule could tip over on its round end, and its origin would no longer mark
  // the lowest point.
  body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  world.StepSeconds(3.0f);
  // The capsule's bottom (the object's origin) sits on the box top at y = 0.
  EXPECT_NEAR(body.GetTransform().Position().y, 0.0f, 0.02f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(body.GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, TheCentreOfMassIsTheMiddleOfTheCollidersAndTheTransformKeepsItsPivot) {
  Rigidbody& body = CapsuleBody(Vec3(2.0f, 5.0f, 0.0f));
  // Brings the new body and collider into the simulation without a step, so the object is still at
  // y = 5 and the world centre of mass is 5 + 1 = 6.
  physics->SyncChanges();
  EXPECT_NEAR(body.CenterOfMass().y, 1.0f, 1e-5f);
  EXPECT_NEAR(body.WorldCenterOfMass().y, 6.0f, 1e-5f);
  world.Step(1);
  EXPECT_NEAR(body.GetTransform().Position().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, AFreeBodyFallsUnderGravityForOneStep) {
  Rigidbody& body = SphereBody(Vec3(0.0f, 10.0f, 0.0f));
  world.Step(1);
  // One step lasts 0.02 s, so a body starting at rest gets -0.1962.
  EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_LT(body.GetTransform().Position().y, 10.0f);
}

TEST_F(PhysicsTest, AKinematicBodyIgnoresGravityAndFallsOnceSwitchedBackToDynamic) {
  Rigidbody& body = SphereBody(Vec3(0.0f, 10.0f, 0.0f));
  body.SetIsKinematic(true);
  // Half a second, in which a free body would drop about 1.2, so an unchanged height shows that
  // gravity was ignored.
  world.Step(25);
  EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 10.0f);

  // While kinematic the body follows its transform; switching back keeps it there.
  body.GetTransform().SetPosition(Vec3(1.0f, 8.0f, 0.0f));
  // This step lets the simulation take over the new transform before the body turns dynamic.
  world.Step(1);
  body.SetIsKinematic(false);
  EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 8.0f);
  world.Step(10);
  // Ten steps from rest fall about 0.2, to roughly 7.8, and reach a speed near 1.96.
  EXPECT_LT(body.GetTransform().Position().y, 7.9f);
  EXPECT_NEAR(body.GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_LT(body.Velocity().y, -1.0f);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByItsTransformPushesADynamicOneAside) {
  Rigidbody& pusher = SphereBody(Vec3(0.0f, 0.0f, 0.0f), 0.5f, "Pusher");
  pusher.SetIsKinematic(true);
  Rigidbody& ball = SphereBody(Vec3(1.2f, 0.0f, 0.0f), 0.5f, "Ball");
  // Keeps the ball level with the pusher, so the contact pushes it along x.
  ball.SetUseGravity(false);
  world.Step(1);
  for (int i = 0; i < 10; ++i) {
    pusher.GetTransform().Translate(Vec3(0.05f, 0.0f, 0.0f), Space::World);
    world.Step(1);
  }
  // The pusher ends at x = 0.5, and two radii of 0.5 keep the centres 1.0 apart, so the ball has
  // to be near 1.5 or beyond. It started at 1.2 with a gap of 0.2.
  EXPECT_GT(ball.GetTransform().Position().x, 1.3f);
}

// The expected change is in velocity, over a single step of 0.02 s.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  Vec3 amount;
  Vec3 expectedChange;
};

// Adds the parameter to the existing physics fixture, so the cases get the same world and helpers
// as the TEST_F tests.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesTheVelocityByTheModesRuleOverOneStep) {
  const ForceCase& c = GetParam();
  Rigidbody& body = SphereBody(Vec3(0.0f, 5.0f, 0.0f));
  body.SetUseGravity(false);
  body.SetMass(c.mass);
  // A starting velocity across or along the force shows that the mode adds to the motion and does
  // not replace it.
  body.SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
  world.Step(1);
  body.AddForce(c.amount, c.mode);
  world.Step(1);
  Vec3 change = body.Velocity() - Vec3(1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(change.x, c.expectedChange.x, 1e-5f);
  EXPECT_NEAR(change.y, c.expectedChange.y, 1e-5f);
  EXPECT_NEAR(change.z, c.expectedChange.z, 1e-5f);
  // Nothing is left over for the following step.
  world.Step(1);
  // Compares with the change measured one step earlier, so a force that stayed in effect would
  // show up here as a second change.
  EXPECT_NEAR(glm::length(body.Velocity() - Vec3(1.0f, 0.0f, 0.0f) - change), 0.0f, 1e-5f);
}

// Force divides by mass and scales by the step: 100 / 2 * 0.02 = 1. Acceleration leaves out the
// mass: 50 * 0.02 = 1. Impulse divides by mass only: 8 / 4 = 2. VelocityChange is applied as
// given, whatever the mass.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 2.0f, Vec3(0, 0, 100), Vec3(0, 0, 100.0f / 2.0f * 0.02f)},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 2.0f, Vec3(0, 50, 0), Vec3(0, 50.0f * 0.02f, 0)},
                      ForceCase{"Impulse", ForceMode::Impulse, 4.0f, Vec3(8, 0, 0), Vec3(2, 0, 0)},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f, Vec3(0, 3, -2), Vec3(0, 3, -2)}),
    [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FrozenXAndZRotationKeepsACapsuleUprightUnderATorque) {
  Ground(0.0f);
  Rigidbody& body = CapsuleBody(Vec3(0.0f, 0.0f, 0.0f));
  body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  world.Step(2);
  for (int i = 0; i < 20; ++i) {
    // Applied again before every step, because a force acts for one step only.
    body.AddTorque(Vec3(50.0f, 20.0f, 50.0f));
    world.Step(1);
  }
  Vec3 up = body.GetTransform().Up();
  // Allows a tilt of less than one degree.
  EXPECT_GT(up.y, 0.9999f);
  // The free axis still turns.
  EXPECT_GT(std::abs(body.AngularVelocity().y), 0.1f);
  EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-5f);
}

// Counterpart of the test above with the same torque and no constraints: it shows that the torque
// is strong enough to tip the capsule, so the upright result there comes from the freeze.
TEST_F(PhysicsTest, WithoutTheFreezeTheSameTorqueTipsTheCapsule) {
  Ground(0.0f);
  Rigidbody& body = CapsuleBody(Vec3(0.0f, 0.0f, 0.0f));
  world.Step(2);
  for (int i = 0; i < 20; ++i) {
    body.AddTorque(Vec3(50.0f, 20.0f, 50.0f));
    world.Step(1);
  }
  // Corresponds to a tilt of more than about 8 degrees.
  EXPECT_LT(body.GetTransform().Up().y, 0.99f);
}

TEST_F(PhysicsTest, AngularSpeedIsLimitedToTheBodysMaximum) {
  Rigidbody& body = SphereBody(Vec3(0.0f, 5.0f, 0.0f));
  body.SetUseGravity(false);
  // Drag would pull the speed below the limit before it is read.
  body.SetAngularDrag(0.0f);
  body.AddTorque(Vec3(0.0f, 1e5f, 0.0f), ForceMode::Impulse);
  world.Step(1);
  // No limit is set here, so 7 is the maximum the body starts out with.
  EXPECT_NEAR(glm::length(body.AngularVelocity()), 7.0f, 1e-3f);
}

TEST_F(PhysicsTest, DragSlowsABodyByDragTimesTheStep) {
  Rigidbody& body = SphereBody(Vec3(0.0f, 5.0f, 0.0f));
  body.SetUseGravity(false);
  body.SetDrag(5.0f);
  body.SetVelocity(Vec3(10.0f, 0.0f, 0.0f));
  world.Step(1);
  // 10 * (1 - 5 * 0.02) = 9.
  EXPECT_NEAR(body.Velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-3f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  Rigidbody& body = SphereBody(Vec3(0.0f, 5.0f, 0.0f));
  body.SetUseGravity(false);
  body.SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
  world.Step(1);
  body.GetTransform().SetPosition(Vec3(10.0f, 5.0f, 0.0f));
  world.Step(1);
  // The new position plus one step of the old velocity: 10 + 1 * 0.02. Had the move been taken as
  // motion, the velocity would have jumped as well.
  EXPECT_NEAR(body.GetTransform().Position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyOfTheirParent) {
  Ground(0.0f);
  GameObject& root = world.Spawn("Fighter");
  root.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
  auto& body = root.AddComponent<Rigidbody>();
  GameObject& foot = GameObject::Create("Foot", &root);
  foot.GetTransform().SetLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
  auto& sphere = foot.AddComponent<SphereCollider>();
  sphere.SetRadius(0.25f);
  GameObject& head = GameObject::Create("Head", &root);
  head.GetTransform().SetLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
  head.AddComponent<SphereCollider>().SetRadius(0.25f);
  physics->SyncChanges();

  EXPECT_EQ(sphere.AttachedRigidbody(), &body);
  EXPECT_EQ(physics->Stats().objectsInWorld, 2);  // the ground and one body
  // The two equal spheres sit at -0.5 and 0.5, so their middle is the root's origin.
  EXPECT_NEAR(body.CenterOfMass().y, 0.0f, 1e-5f);
  // Two spheres stacked on one point of contact would topple without this.
  body.SetConstraints(RigidbodyConstraints::FreezeRotation);
  world.StepSeconds(2.0f);
  // The lower sphere stands on the ground: the root is 0.5 + 0.25 above it.
  EXPECT_NEAR(root.GetTransform().Position().y, 0.75f, 0.02f);
  // The child keeps its local offset from the simulated root: 0.75 - 0.5 = 0.25.
  EXPECT_NEAR(foot.GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, DisabledCollidersAndTheirBodiesLeaveTheWorldEntirely) {
  Ground(0.0f);
  Rigidbody& body = CapsuleBody(Vec3(0.0f, 0.0f, 0.0f), "Fighter");
  // Hidden limbs: kinematic bodies whose colliders are switched off.
  for (int i = 0; i < 10; ++i) {
    GameObject& limb = GameObject::Create("Limb", &body.GetGameObject());
    // A Rigidbody of its own makes each limb a separate body, so its collider does not become part
    // of the Fighter's body.
    limb.AddComponent<Rigidbody>().SetIsKinematic(true);
    limb.AddComponent<SphereCollider>().SetEnabled(false);
  }
  world.Step(1);
  // The ground and the Fighter; the ten limbs have no enabled collider and are not counted.
  EXPECT_EQ(physics->Stats().objectsInWorld, 2);
  EXPECT_EQ(physics->Stats().bodiesInWorld, 1);

  // Limp: the limbs come in, the main body's collider goes.
  std::vector<SphereCollider*> limbs;
  body.GetGameObject().GetComponentsInChildren<SphereCollider>(limbs, true);
  for (SphereCollider* c : limbs) c->SetEnabled(true);
  body.GetComponent<CapsuleCollider>()->SetEnabled(false);
  world.Step(1);
  // Only the limbs count now. The main body has lost its one collider, and the limbs' colliders
  // belong to their own bodies.
  EXPECT_EQ(physics->Stats().bodiesInWorld, 10);
  EXPECT_FALSE(body.InWorld());
  body.GetGameObject().SetActive(false);
  world.Step(1);
  // Switching off the parent takes its child limbs out too, which leaves the ground.
  EXPECT_EQ(physics->Stats().objectsInWorld, 1);
}

TEST_F(PhysicsTest, ABodyRestingOnATileFallsWhenTheTileIsSwitchedOff) {
  BoxCollider& tile = Ground(0.0f, Vec3(2.0f, 1.0f, 2.0f));
  Rigidbody& body = SphereBody(Vec3(0.0f, 0.5f, 0.0f));
  world.StepSeconds(4.0f);  // long enough to fall asleep
  EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.02f);
  tile.SetEnabled(false);
  // Twenty steps fall about 0.8, enough to go from 0.5 to below 0. A body that stayed asleep when
  // its support vanished would still be at 0.5.
  world.Step(20);
  EXPECT_LT(body.GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsTest, ABodyRestingOnASinkingTileGoesDownWithIt) {
  BoxCollider& tile = Ground(0.0f, Vec3(2.0f, 1.0f, 2.0f));
  Rigidbody& body = SphereBody(Vec3(0.0f, 0.5f, 0.0f));
  world.StepSeconds(4.0f);
  for (int i = 0; i < 50; ++i) {
    // Sinks at 0.02 per 0.02 s step, which is 1 unit per second, slow enough for the sphere to
    // stay on it.
    tile.GetTransform().Translate(Vec3(0.0f, -0.02f, 0.0f), Space::World);
    world.Step(1);
  }
  // Fifty moves lower the tile by 1 in total, and the sphere with it.
  EXPECT_NEAR(body.GetTransform().Position().y, 0.5f - 1.0f, 0.05f);
}

TEST_F(PhysicsTest, AddingABodyToAnObjectWithCollidersMakesThemItsParts) {
  GameObject& g = world.Spawn("Crate");
  g.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
  auto& box = g.AddComponent<BoxCollider>();
  world.Step(1);
  // Without a Rigidbody the collider is static: it belongs to no body and does not fall.
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(g.GetTransform().Position().y, 5.0f);
  auto& body = g.AddComponent<Rigidbody>();
  world.Step(5);
  EXPECT_TRUE(body.InWorld());
  EXPECT_LT(g.GetTransform().Position().y, 5.0f);
  Destroy(&body);
  // Lets the removal take effect before the height is recorded, so the five steps that follow
  // measure only the static box.
  world.Step(2);
  float y = g.GetTransform().Position().y;
  world.Step(5);
  EXPECT_FLOAT_EQ(g.GetTransform().Position().y, y);  // static again
  EXPECT_TRUE(box.InWorld());
}

}  // namespace
}  // namespace physics_tests
