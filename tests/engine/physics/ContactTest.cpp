// Contacts and triggers: begin/end, enter/exit, layers, switched-off colliders,
// listeners on the body's object, and listeners that destroy things.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Layers.h"

namespace physics_tests {
namespace {

// With gravity off the ball falls at a steady 5 m/s. From y = 3 to below -1.5 is more than 4.5 m,
// so the 60 steps must cover at least 0.9 s, and a shorter time step would need more of them.
TEST_F(PhysicsTest, TriggerEnterFiresOnceWhenABodyEntersAndNotAgainWhileItStays) {
  GameObject& zone = world.Spawn("KillZone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetSize(Vec3(4.0f, 2.0f, 4.0f));
  box.SetIsTrigger(true);
  auto& zoneLog = zone.AddComponent<ContactLog>();

  Rigidbody& ball = SphereBody(Vec3(0.0f, 3.0f, 0.0f));
  auto& ballLog = ball.GetGameObject().AddComponent<ContactLog>();
  ball.SetUseGravity(false);
  ball.SetVelocity(Vec3(0.0f, -5.0f, 0.0f));
  world.Step(60);
  // An ASSERT rather than an EXPECT, because the next line reads entries[0], which does not exist
  // if nothing was heard.
  ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneLog.entries[0].other, "Ball");
  // The entering side hears the trigger it entered.
  EXPECT_EQ(ballLog.Count("TriggerEnter"), 1);
  EXPECT_EQ(ballLog.entries[0].other, "KillZone");
  EXPECT_EQ(zoneLog.Count("CollisionEnter"), 0);

  // It passed through the trigger without being stopped, and once out, the exit came.
  EXPECT_LT(ball.GetTransform().Position().y, -1.5f);
  EXPECT_EQ(zoneLog.Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerExit"}));
}

// The ball starts at the centre of the zone and never crosses its surface, so the enter has to
// come from the overlap found in a step, not from a crossing. The 100 steps that follow must
// neither repeat it nor end it.
TEST_F(PhysicsTest, ABodyStayingInsideATriggerGetsOneEnterAndNoExit) {
  GameObject& zone = world.Spawn("Zone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetSize(Vec3(10.0f, 10.0f, 10.0f));
  box.SetIsTrigger(true);
  auto& log = zone.AddComponent<ContactLog>();
  Rigidbody& ball = SphereBody(Vec3(0.0f, 0.0f, 0.0f));
  ball.SetUseGravity(false);
  world.Step(100);
  EXPECT_EQ(log.Kinds(), std::vector<std::string>{"TriggerEnter"});
}

TEST_F(PhysicsTest, ABounceGivesOneContactBeginAndThenItsEnd) {
  BoxCollider& ground = Ground(0.0f);
  // Bounciness is 1 on both sides, here and on the ball below, so the ball leaves the ground again
  // and the contact has an end to report.
  ground.SetBounciness(1.0f);
  auto& groundLog = ground.GetGameObject().AddComponent<ContactLog>();
  Rigidbody& ball = SphereBody(Vec3(0.0f, 2.0f, 0.0f));
  ball.GetComponent<SphereCollider>()->SetBounciness(1.0f);
  auto& log = ball.GetGameObject().AddComponent<ContactLog>();

  // -1 means not seen yet. Stepping one at a time dates each event. The loop ends at the first
  // exit or after 60 steps, and a missing event leaves its -1 for the asserts below to catch.
  int enterStep = -1, exitStep = -1;
  for (int step = 0; step < 60 && exitStep < 0; ++step) {
    world.Step(1);
    if (enterStep < 0 && log.Count("CollisionEnter") == 1) enterStep = step;
    if (log.Count("CollisionExit") == 1) exitStep = step;
  }
  ASSERT_GE(enterStep, 0);
  // Begin and end must fall in different steps; a contact that opened and closed within one step
  // would fail here.
  ASSERT_GT(exitStep, enterStep);
  ASSERT_EQ(log.Kinds(), (std::vector<std::string>{"CollisionEnter", "CollisionExit"}));
  EXPECT_EQ(groundLog.Kinds(), (std::vector<std::string>{"CollisionEnter", "CollisionExit"}));
  EXPECT_GT(ball.Velocity().y, 1.0f);  // on its way up again

  // A Collision is told from the listener's side: GetCollider and GetRigidbody name the other
  // party, ThisCollider the listener's own. The ground has no Rigidbody, so the ball sees nullptr
  // there.
  const Collision& hit = log.entries[0].collision;
  EXPECT_EQ(hit.GetCollider(), &ground);
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
  EXPECT_EQ(hit.ThisCollider(), ball.GetComponent<SphereCollider>());
  ASSERT_GE(hit.ContactCount(), 1);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_GT(hit.GetContact(0).normal.y, 0.99f);  // from the ground towards the ball
  EXPECT_GT(hit.RelativeVelocity().y, 5.0f);     // the ground "comes up" at the falling ball
  // The ground hears the same contact from its side.
  const Collision& seen = groundLog.entries[0].collision;
  EXPECT_EQ(seen.GetRigidbody(), &ball);
  EXPECT_LT(seen.GetContact(0).normal.y, -0.99f);
}

TEST_F(PhysicsTest, LayersThatDoNotCollidePassThroughEachOtherSilently) {
  int dash = Layers::NameToLayer("DashUnit");
  int fighter = Layers::NameToLayer("Fighter");
  ASSERT_GE(dash, 0);
  ASSERT_GE(fighter, 0);
  // The test rests on this pair being switched off in the layer matrix. If the project's layers
  // change, it stops here instead of failing further down for an unclear reason.
  ASSERT_FALSE(physics->LayersCollide(dash, fighter));

  Rigidbody& standing = SphereBody(Vec3(0.0f, 0.0f, 0.0f), 0.5f, "Standing");
  standing.SetUseGravity(false);
  standing.GetGameObject().SetLayer(fighter);
  Rigidbody& dasher = SphereBody(Vec3(-3.0f, 0.0f, 0.0f), 0.5f, "Dasher");
  dasher.SetUseGravity(false);
  dasher.GetGameObject().SetLayer(dash);
  auto& log = dasher.GetGameObject().AddComponent<ContactLog>();
  dasher.SetVelocity(Vec3(10.0f, 0.0f, 0.0f));
  // The dasher has to get from x = -3 past x = 2, straight through the sphere at the origin. That
  // is over 5 m at 10 m/s, so the 30 steps must last more than 0.5 s.
  world.Step(30);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_GT(dasher.GetTransform().Position().x, 2.0f);
  EXPECT_NEAR(standing.GetTransform().Position().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, ChangingALayerWhileTouchingAppliesAtTheNextStep) {
  int dash = Layers::NameToLayer("DashUnit");
  int fighter = Layers::NameToLayer("Fighter");
  Rigidbody& a = SphereBody(Vec3(0.0f, 0.0f, 0.0f), 0.5f, "A");
  // Two radii of 0.5 reach 1.0 and the centres are 0.95 apart, so the spheres overlap by 0.05 and
  // touch in the very first step.
  Rigidbody& b = SphereBody(Vec3(0.95f, 0.0f, 0.0f), 0.5f, "B");
  a.SetUseGravity(false);
  b.SetUseGravity(false);
  a.GetGameObject().SetLayer(fighter);
  b.GetGameObject().SetLayer(fighter);
  auto& log = a.GetGameObject().AddComponent<ContactLog>();
  world.Step(1);
  ASSERT_EQ(log.Count("CollisionEnter"), 1);

  // The first step may have pushed the overlapping spheres apart. Their velocities are cleared and
  // A's place is read afresh, so that any later movement can only come from a contact that should
  // no longer exist.
  a.SetVelocity(Vec3(0.0f));
  b.SetVelocity(Vec3(0.0f));
  float ax = a.GetTransform().Position().x;
  a.GetGameObject().SetLayer(dash);
  b.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));  // deep inside: nothing may push it out
  world.Step(5);
  EXPECT_NEAR(b.GetTransform().Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(a.GetTransform().Position().x, ax, 1e-4f);
}

TEST_F(PhysicsTest, ACollidersSwitchedOffGetNoContact) {
  BoxCollider& ground = Ground(0.0f);
  auto& groundLog = ground.GetGameObject().AddComponent<ContactLog>();
  Rigidbody& ball = SphereBody(Vec3(0.0f, 1.0f, 0.0f));
  auto& ballLog = ball.GetGameObject().AddComponent<ContactLog>();
  // Switched off before the first step, so the ground never takes part in a contact and no exit is
  // owed either.
  ground.SetEnabled(false);
  world.Step(30);
  EXPECT_TRUE(groundLog.entries.empty());
  EXPECT_TRUE(ballLog.entries.empty());
  EXPECT_LT(ball.GetTransform().Position().y, -0.5f);

  // Switching its object off does the same.
  Rigidbody& other = SphereBody(Vec3(5.0f, 1.0f, 0.0f), 0.5f, "Other");
  // The collider is enabled again before its object is switched off, so the inactive object alone
  // must keep the second ball from landing.
  ground.SetEnabled(true);
  ground.GetGameObject().SetActive(false);
  world.Step(30);
  EXPECT_TRUE(groundLog.entries.empty());
  EXPECT_LT(other.GetTransform().Position().y, -0.5f);
}

// One trigger event reaches two listeners: the one on the sensor's own object and the one on the
// root that carries the Rigidbody. Both name the item as the other side, and the root hears it
// once.
TEST_F(PhysicsTest, ABodysObjectHearsTheContactsOfItsChildColliders) {
  GameObject& root = world.Spawn("Fighter");
  auto& body = root.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  auto& rootLog = root.AddComponent<ContactLog>();
  root.AddComponent<CapsuleCollider>().SetCenter(Vec3(0.0f, 1.0f, 0.0f));
  GameObject& sensor = GameObject::Create("PickUpSensor", &root);
  auto& sensorCollider = sensor.AddComponent<SphereCollider>();
  sensorCollider.SetRadius(1.5f);
  sensorCollider.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
  sensorCollider.SetIsTrigger(true);
  auto& sensorLog = sensor.AddComponent<ContactLog>();

  GameObject& item = world.Spawn("Item");
  // The item's near face is at x = 0.9, well within the sensor's radius of 1.5 around x = 0. The
  // exit is due once the body has moved past x = -0.6, where the sensor's edge falls short of 0.9.
  item.GetTransform().SetPosition(Vec3(1.0f, 1.0f, 0.0f));
  item.AddComponent<BoxCollider>().SetSize(Vec3(0.2f));  // static, touching only the sensor
  world.Step(2);
  EXPECT_EQ(sensorLog.Kinds(), std::vector<std::string>{"TriggerEnter"});
  EXPECT_EQ(rootLog.Kinds(), std::vector<std::string>{"TriggerEnter"});
  EXPECT_EQ(rootLog.entries[0].other, "Item");
  EXPECT_EQ(sensorCollider.AttachedRigidbody(), &body);
  // The sensor moves with the body.
  body.SetVelocity(Vec3(-10.0f, 0.0f, 0.0f));
  world.Step(30);
  EXPECT_EQ(sensorLog.Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerExit"}));
}

// Takes whatever enters out of the world from inside the callback. The object is still used after
// Destroy, so Destroy must leave it usable until the callback is over.
class DestroyOnEnter final : public Component, public ICollisionListener {
 public:
  void OnTriggerEnter(Collider& other) override {
    ++calls;
    Destroy(&other.GetGameObject());
    other.GetGameObject().SetActive(false);
  }
  int calls = 0;
};

// Both balls lie inside the zone from the start and 2 m apart, so one step brings two enters and
// no contact between the balls. Each enter would go to killer, then second, then the ball's own
// listeners, and the first call must cut off the rest.
TEST_F(PhysicsTest, AListenerMayDestroyTheOtherObjectWhileBeingCalled) {
  GameObject& zone = world.Spawn("Zone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetSize(Vec3(10.0f));
  box.SetIsTrigger(true);
  auto& killer = zone.AddComponent<DestroyOnEnter>();
  auto& second = zone.AddComponent<DestroyOnEnter>();
  Rigidbody& a = SphereBody(Vec3(0.0f), 0.5f, "A");
  Rigidbody& b = SphereBody(Vec3(2.0f, 0.0f, 0.0f), 0.5f, "B");
  std::vector<std::string> heardByA;
  // A's log goes away with A, so what it heard is mirrored into a vector that outlives it.
  a.GetGameObject().AddComponent<ContactLog>().mirror = &heardByA;
  // After the step the plain references a and b must not be used; the Refs can still be asked, and
  // turn false once their objects are gone.
  Ref<Rigidbody> ra(&a), rb(&b);
  world.Step(1);
  // The first listener took each ball out; the second heard nothing more of it.
  EXPECT_EQ(killer.calls, 2);
  EXPECT_EQ(second.calls, 0);
  EXPECT_TRUE(heardByA.empty());
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  world.Step(3);
  // Only the zone is left, so the destroyed balls have also left the physics world.
  EXPECT_EQ(physics->Stats().objectsInWorld, 1);
}

// Writes its tag to a shared record each time it hears a trigger; may add a
// further listener to its object the first time.
class TaggedListener final : public Component, public ICollisionListener {
 public:
  // The record is borrowed, not owned, and is passed on to listeners added later, so it must
  // outlive them all.
  TaggedListener(std::string tag, std::vector<std::string>* heard) : _tag(std::move(tag)), _heard(heard) {}
  void OnTriggerEnter(Collider& other) override {
    _heard->push_back(_tag + ":" + other.Name());
    if (addOnFirstCall.empty()) return;
    GetGameObject().AddComponent<TaggedListener>(addOnFirstCall, _heard);
    // Cleared so that the next trigger does not add a second listener with the same tag. This
    // object must stay valid while its own GameObject gains a component.
    addOnFirstCall.clear();
  }
  std::string addOnFirstCall;

 private:
  std::string _tag;
  std::vector<std::string>* _heard;
};

TEST_F(PhysicsTest, ListenersAddedRemovedOrSwitchedBetweenContactsAreHeardFromInComponentOrder) {
  GameObject& zone = world.Spawn("Zone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetSize(Vec3(4.0f));
  box.SetIsTrigger(true);
  std::vector<std::string> heard;
  auto& first = zone.AddComponent<TaggedListener>("L1", &heard);
  auto& second = zone.AddComponent<TaggedListener>("L2", &heard);
  // Each ball waits far away and is moved into the zone for one step.
  auto enter = [&](const std::string& name) {
    Rigidbody& ball = SphereBody(Vec3(100.0f, 0.0f, 0.0f), 0.5f, name);
    ball.SetUseGravity(false);
    world.Step(1);
    // Drops whatever the waiting step brought, such as enters of earlier balls that may still lie
    // in the zone after it was switched off and on. Only the new ball's enter is returned, as a
    // copy.
    heard.clear();
    ball.GetTransform().SetPosition(Vec3(0.0f));
    world.Step(1);
    return heard;
  };
  EXPECT_EQ(enter("A"), (std::vector<std::string>{"L1:A", "L2:A"}));

  Destroy(&first);
  auto& third = zone.AddComponent<TaggedListener>("L3", &heard);
  third.addOnFirstCall = "L4";
  // L4, added while L3 is being called, hears nothing of that contact.
  EXPECT_EQ(enter("B"), (std::vector<std::string>{"L2:B", "L3:B"}));
  EXPECT_EQ(enter("C"), (std::vector<std::string>{"L2:C", "L3:C", "L4:C"}));

  second.SetEnabled(false);
  EXPECT_EQ(enter("D"), (std::vector<std::string>{"L3:D", "L4:D"}));
  second.SetEnabled(true);
  // Switching a listener or the whole zone off and on must not move it to the end of the order: L2
  // is again heard before L3 and L4.
  zone.SetActive(false);
  zone.SetActive(true);
  EXPECT_EQ(enter("E"), (std::vector<std::string>{"L2:E", "L3:E", "L4:E"}));
}

// One body with two colliders whose centres are only 0.5 apart. If its parts met each other, the
// log would show it or the push would shift the root, which has no gravity or velocity to move it
// otherwise.
TEST_F(PhysicsTest, TwoBodiesMakeNoContactWithTheirOwnParts) {
  GameObject& root = world.Spawn("Fighter");
  auto& body = root.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  auto& log = root.AddComponent<ContactLog>();
  root.AddComponent<CapsuleCollider>().SetCenter(Vec3(0.0f, 1.0f, 0.0f));
  root.AddComponent<SphereCollider>().SetCenter(Vec3(0.0f, 1.5f, 0.0f));
  world.Step(10);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_NEAR(glm::length(root.GetTransform().Position()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_tests
