// Ray casts, sphere casts and the batched sphere cast.
#include <algorithm>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Layers.h"

namespace physics_tests {
namespace {

// Exercises ray casts, sphere casts, the callback-driven ray and the batched cast against a few
// hand-placed colliders. Most tests call Row() first, since the box pointers stay null until then,
// and aim along +x so that expected distances follow from the box faces at 1.5, 4.5 and 7.5.
// Others add a ground, a fighter or a ball. Several query right after spawning or toggling a
// collider, without a world step, and so rely on queries picking up pending changes themselves.
class QueryTest : public PhysicsTest {
 protected:
  /// Three unit boxes along +x at x = 2, 5 and 8; the middle one a trigger.
  void Row() {
    for (int i = 0; i < 3; ++i) {
      GameObject& g = world.Spawn("Box" + std::to_string(i));
      g.GetTransform().SetPosition(Vec3(2.0f + 3.0f * i, 0.0f, 0.0f));
      boxes[i] = &g.AddComponent<BoxCollider>();
    }
    boxes[1]->SetIsTrigger(true);
  }
  BoxCollider* boxes[3] = {};
};

TEST_F(QueryTest, ARaycastReportsTheNearestHitWithItsPointNormalAndDistance) {
  Row();
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[0]);
  // The box centred at x = 2 has its near face half a unit closer, at 1.5, and that face looks
  // back along -x.
  EXPECT_NEAR(hit.Distance(), 1.5f, 1e-3f);
  EXPECT_NEAR(hit.Point().x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.Normal().x, -1.0f, 1e-3f);
  EXPECT_EQ(hit.GetTransform(), &boxes[0]->GetTransform());
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
}

TEST_F(QueryTest, ARaycastStopsAtItsMaximumDistanceAndAMissLeavesAnEmptyRecord) {
  Row();
  // Starts with a filled record, so the checks below prove that a miss clears it and does not
  // merely leave it alone.
  RaycastHit hit(boxes[2], Vec3(1.0f), Vec3(1.0f), 3.0f);
  // 1.4 ends just short of the face at 1.5.
  EXPECT_FALSE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 1.4f));
  EXPECT_FALSE(hit.HasHit());
  EXPECT_EQ(hit.GetCollider(), nullptr);
  EXPECT_FALSE(physics->Raycast(Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f), hit));
  // A zero direction counts as a miss.
  EXPECT_FALSE(physics->Raycast(Vec3(0.0f), Vec3(0.0f), hit));
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
  Row();
  std::vector<RaycastHit> hits;
  // The direction has length 2, yet the distances come back in world units: the last box is
  // reported at 7.5, not 3.75.
  ASSERT_EQ(physics->RaycastAll(Vec3(0.0f), Vec3(2.0f, 0.0f, 0.0f), hits), 3);
  EXPECT_EQ(hits[0].GetCollider(), boxes[0]);
  EXPECT_EQ(hits[1].GetCollider(), boxes[1]);
  EXPECT_EQ(hits[2].GetCollider(), boxes[2]);
  EXPECT_NEAR(hits[2].Distance(), 7.5f, 1e-3f);
  // A limit of 6 takes in the faces at 1.5 and 4.5 but not the one at 7.5.
  EXPECT_EQ(physics->RaycastAll(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hits, 6.0f), 2);
}

// Counts what RaycastUntil hands over and answers yes at a chosen collider.
struct Watcher {
  const Collider* wanted = nullptr;
  std::vector<const Collider*> seen;
  int afterYes = 0;
  bool said = false;
  bool Judge(const RaycastHit& hit) {
    // Tested before the flag is updated, so the accepting call itself is not counted, only calls
    // that follow it.
    if (said) ++afterYes;
    seen.push_back(hit.GetCollider());
    said = said || hit.GetCollider() == wanted;
    return hit.GetCollider() == wanted;
  }
};

TEST_F(QueryTest, RaycastUntilHandsOverWhatRaycastAllFindsAndEndsAtTheFirstYes) {
  Row();
  const QueryFilter filter{PhysicsLayers::DefaultRaycastLayers, QueryTriggerInteraction::Collide};
  const Vec3 origin(0.0f), along(1.0f, 0.0f, 0.0f);
  std::vector<RaycastHit> all;
  ASSERT_EQ(physics->RaycastAll(origin, along, all, 20.0f, filter), 3);

  // With no wanted collider Judge answers no to every hit, so the ray runs its full length. The
  // order of the calls is left open; each collider just has to arrive once.
  Watcher never;
  EXPECT_FALSE(physics->RaycastUntil(origin, along, 20.0f, filter, Delegate<bool(const RaycastHit&)>::Bind<&Watcher::Judge>(&never)));
  ASSERT_EQ(never.seen.size(), 3u) << "every collider RaycastAll finds, once";
  for (const RaycastHit& hit : all)
    EXPECT_EQ(std::count(never.seen.begin(), never.seen.end(), hit.GetCollider()), 1);

  for (BoxCollider* wanted : boxes) {
    Watcher watcher{wanted};
    EXPECT_TRUE(physics->RaycastUntil(origin, along, 20.0f, filter, Delegate<bool(const RaycastHit&)>::Bind<&Watcher::Judge>(&watcher)));
    EXPECT_EQ(watcher.seen.back(), wanted);
    EXPECT_EQ(watcher.afterYes, 0) << "nothing is handed over after the yes";
  }
  // The ray ends at 6, before the third box, so the first two are handed over and the result is
  // false.
  Watcher beyond{boxes[2]};
  EXPECT_FALSE(physics->RaycastUntil(origin, along, 6.0f, filter, Delegate<bool(const RaycastHit&)>::Bind<&Watcher::Judge>(&beyond)))
      << "the wanted box lies past the ray's end";
  EXPECT_EQ(beyond.seen.size(), 2u);
}

TEST_F(QueryTest, QueriesThatIgnoreTriggersSkipThem) {
  Row();
  // Takes the nearest solid box away, leaving the trigger in front of the last box. Which of the
  // two is hit then shows how triggers are treated.
  boxes[0]->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, PhysicsWorld::kInfinity,
                               PhysicsLayers::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.GetCollider(), boxes[2]);
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));  // triggers hit by default
  EXPECT_EQ(hit.GetCollider(), boxes[1]);
  ASSERT_TRUE(physics->SphereCast(Vec3(0.0f), 0.2f, Vec3(1.0f, 0.0f, 0.0f), hit, PhysicsWorld::kInfinity,
                                  PhysicsLayers::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.GetCollider(), boxes[2]);
  std::vector<RaycastHit> hits;
  EXPECT_EQ(physics->RaycastAll(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hits, PhysicsWorld::kInfinity,
                                PhysicsLayers::AllLayers, QueryTriggerInteraction::Ignore),
            1);
  // Changes the default for queries that don't state how to treat triggers. The same call that hit
  // the trigger above now passes through it.
  physics->SetQueriesHitTriggers(false);
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[2]);
}

TEST_F(QueryTest, TheLayerMaskDecidesWhatIsSeenAndIgnoreRaycastIsSkippedByDefault) {
  Row();
  // Moves the nearest box to a layer the default mask leaves out, so the middle one is met first.
  boxes[0]->GetGameObject().SetLayer(PhysicsLayers::IgnoreRaycastLayer);
  int tile = Layers::NameToLayer("Tile");
  boxes[2]->GetGameObject().SetLayer(tile);
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[1]);
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, PhysicsWorld::kInfinity, 1u << tile));
  EXPECT_EQ(hit.GetCollider(), boxes[2]);
  // This mask has every bit set except bit 2, the Ignore Raycast layer, so the first box is still
  // skipped.
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, PhysicsWorld::kInfinity, 0xFFFFFFFBu));
  EXPECT_EQ(hit.GetCollider(), boxes[1]);  // the ground probe's mask −5
}

TEST_F(QueryTest, ACastThatStartsInsideAColliderDoesNotReportIt) {
  Row();
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[1]);
  ASSERT_TRUE(physics->SphereCast(Vec3(2.0f, 0.0f, 0.0f), 0.25f, Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[1]);
  // From the near face at 4.5, take the start at 2 and the radius of 0.25: the sphere travels
  // 2.25.
  EXPECT_NEAR(hit.Distance(), 4.5f - 2.0f - 0.25f, 1e-3f);
}

TEST_F(QueryTest, TheGroundProbeFromInsideAFightersCapsuleFindsTheGroundBelow) {
  Ground(0.0f);
  Rigidbody& fighter = CapsuleBody(Vec3(0.0f, 0.3f, 0.0f), "Fighter");
  world.Step(1);
  auto* capsule = fighter.GetComponent<CapsuleCollider>();
  // Taken after the step, so any fall during it is already in the centre's height and the expected
  // distance below stays right.
  Vec3 centre = fighter.GetTransform().TransformPoint(capsule->Center());
  RaycastHit hit;
  // A capsule of height 2 and radius 0.5 probes with radius 0.3 over 1.2 below its centre.
  ASSERT_TRUE(physics->SphereCast(centre, capsule->Radius() * 0.6f, Vec3(0.0f, -1.0f, 0.0f), hit, capsule->Height() * 0.6f,
                                  0xFFFFFFFBu));
  EXPECT_EQ(hit.GetCollider()->Name(), "Ground");
  // The centre is near y = 1.3 and the sphere stops at 0.3, about 1.0 down and within the reach of
  // 1.2.
  EXPECT_NEAR(hit.Distance(), centre.y - 0.3f, 0.02f);
  EXPECT_NEAR(hit.Normal().y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.Point().y, 0.0f, 0.02f);
}

TEST_F(QueryTest, ABatchedSphereCastMatchesTheSameCastsMadeOneByOne) {
  Row();
  Ground(-1.0f);
  Rigidbody& ball = SphereBody(Vec3(0.0f, 3.0f, 0.0f));
  // Kinematic, so the ball doesn't fall out of the vertical casts' path during the step.
  ball.SetIsKinematic(true);
  world.Step(1);
  // The last command is the second with a shorter reach: the ball's top is at 3.5, so the sphere
  // touches it at 3.8 after 1.2, more than the 1.0 allowed.
  std::vector<SpherecastCommand> commands = {
      {Vec3(0.0f), 0.3f, Vec3(1.0f, 0.0f, 0.0f), 100.0f},
      {Vec3(0.0f, 5.0f, 0.0f), 0.3f, Vec3(0.0f, -1.0f, 0.0f), 100.0f},
      {Vec3(0.0f, 5.0f, 0.0f), 0.3f, Vec3(0.0f, 1.0f, 0.0f), 100.0f},  // nothing above
      {Vec3(5.0f, 5.0f, 0.0f), 0.3f, Vec3(0.0f, -1.0f, 0.0f), 100.0f, PhysicsLayers::AllLayers},
      {Vec3(0.0f, 5.0f, 0.0f), 0.3f, Vec3(0.0f, -1.0f, 0.0f), 1.0f},    // too short
  };
  commands[3].triggers = QueryTriggerInteraction::Ignore;
  // Filled with a false hit beforehand, so a command that misses must overwrite its slot to pass.
  std::vector<RaycastHit> results(commands.size(), RaycastHit(boxes[0], Vec3(9.0f), Vec3(9.0f), 9.0f));
  EXPECT_EQ(physics->SphereCastBatch(commands, results), QueryStatus::Complete);
  for (size_t i = 0; i < commands.size(); ++i) {
    const SpherecastCommand& c = commands[i];
    RaycastHit single;
    bool hit = physics->SphereCast(c.origin, c.radius, c.direction, single, c.distance, c.layerMask, c.triggers);
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].HasHit(), hit);
    EXPECT_EQ(results[i].GetCollider(), single.GetCollider());
    EXPECT_FLOAT_EQ(results[i].Distance(), single.Distance());
  }
  EXPECT_EQ(results[1].GetRigidbody(), &ball);
  EXPECT_FALSE(results[2].HasHit());
  EXPECT_EQ(results[3].GetCollider()->Name(), "Ground");  // the trigger box below is skipped
  EXPECT_FALSE(results[4].HasHit());

  // Two slots for five commands: the batch fills what fits and reports Partial. With no commands
  // at all it reports None.
  std::vector<RaycastHit> shortResults(2);
  EXPECT_EQ(physics->SphereCastBatch(commands, shortResults), QueryStatus::Partial);
  EXPECT_EQ(shortResults[1].GetCollider(), results[1].GetCollider());
  EXPECT_EQ(physics->SphereCastBatch({}, shortResults), QueryStatus::None);
}

TEST_F(QueryTest, AHitOnABodyWithSeveralCollidersNamesThePartThatWasHit) {
  GameObject& root = world.Spawn("Fighter");
  auto& body = root.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  auto& capsule = root.AddComponent<CapsuleCollider>();
  capsule.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
  // The fist has a collider but no rigidbody of its own, so a hit on it must name the fist's
  // sphere together with the body of the root.
  GameObject& fist = GameObject::Create("Fist", &root);
  fist.GetTransform().SetLocalPosition(Vec3(1.5f, 1.0f, 0.0f));
  auto& sphere = fist.AddComponent<SphereCollider>();
  sphere.SetRadius(0.25f);
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(1.5f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), &sphere);
  EXPECT_EQ(hit.GetRigidbody(), &body);
  // The sphere's top is at 1 + 0.25 = 1.25, below a start at 5.
  EXPECT_NEAR(hit.Distance(), 5.0f - 1.25f, 1e-3f);
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), &capsule);

  // The fist moves with the hand: the part follows its object.
  fist.GetTransform().SetLocalPosition(Vec3(-1.5f, 1.0f, 0.0f));
  // The step lets the physics world take over the part's new local position before the ray looks
  // for it on the other side.
  world.Step(1);
  ASSERT_TRUE(physics->Raycast(Vec3(-1.5f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), &sphere);
}

TEST_F(QueryTest, QueriesSeeCollidersEnabledAndDisabledThisFrame) {
  Row();
  RaycastHit hit;
  boxes[0]->SetEnabled(false);
  // No step since the change: the query itself must already leave the disabled box out, and see it
  // again once enabled.
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[1]);
  boxes[0]->SetEnabled(true);
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  EXPECT_EQ(hit.GetCollider(), boxes[0]);
}

TEST_F(QueryTest, AHitRecordKeptAfterItsColliderIsDestroyedReadsEmpty) {
  Row();
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
  // The record outlives the box. After the step it must read as a miss and not give out a pointer
  // to the destroyed collider, so code that keeps a hit across frames has to check it again.
  Destroy(&boxes[0]->GetGameObject());
  world.Step(1);
  EXPECT_EQ(hit.GetCollider(), nullptr);
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
  EXPECT_FALSE(hit.HasHit());
}

}  // namespace
}  // namespace physics_tests
