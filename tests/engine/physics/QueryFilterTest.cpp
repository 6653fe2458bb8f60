// A query filter that leaves a body out before the shape tests: the answers of a
// probe cast from inside its own body are the same with and without it, and a
// body that would be hit is passed through with its triggers.
#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/math/MathUtils.h"

namespace physics_tests {
namespace {

// Compares queries that leave out a body through QueryFilter with the same queries made without
// it. MakeFighter builds a body whose solid parts and child trigger overlap, and the tests cast at
// it from above or from within. Two tests use seeded random poses and demand identical results,
// then count the outcomes so that a run which rarely hits anything fails. The others use
// hand-placed bodies whose distances can be worked out. World steps come before the casts, and no
// step falls between two casts that are compared.
class QueryFilterTest : public PhysicsTest {
 protected:
  // Hides the fixture's struct of the same name, which also carries a head sphere.
  struct Fighter {
    Rigidbody* body;
    CapsuleCollider* capsule;
  };

  /// The fighter's body: a 1.2 m capsule and a sphere part at its feet, and a
  /// pick-up trigger on a child (on `triggerLayer`).
  Fighter MakeFighter(Vec3 position, Quat rotation, int triggerLayer = PhysicsLayers::IgnoreRaycastLayer) {
    GameObject& g = world.Spawn("Fighter");
    g.GetTransform().SetPositionAndRotation(position, rotation);
    auto& capsule = g.AddComponent<CapsuleCollider>();
    // The capsule spans y 0 to 1.2 and the feet sphere 0 to 0.6, so the feet lie within the
    // capsule's height. The trigger below, radius 0.55 round y 0.6, sticks out 0.2 beyond the
    // capsule's sides.
    capsule.SetCenter(Vec3(0.0f, 0.6f, 0.0f));
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.2f);
    auto& feet = g.AddComponent<SphereCollider>();
    feet.SetCenter(Vec3(0.0f, 0.3f, 0.0f));
    feet.SetRadius(0.3f);
    GameObject& sense = world.Spawn("Sense");
    sense.SetLayer(triggerLayer);
    sense.GetTransform().SetParent(&g.GetTransform(), false);
    auto& trigger = sense.AddComponent<SphereCollider>();
    trigger.SetCenter(Vec3(0.0f, 0.6f, 0.0f));
    trigger.SetRadius(0.55f);
    trigger.SetIsTrigger(true);
    return {&g.AddComponent<Rigidbody>(), &capsule};
  }
};

// Compares with exact equality, not a tolerance, because leaving a body out must not disturb the
// numbers of the hit that remains. Once the colliders agree, a miss in one is a miss in both, and
// the other fields are not compared.
void ExpectSameHit(const RaycastHit& a, const RaycastHit& b, int pose) {
  ASSERT_EQ(a.GetCollider(), b.GetCollider()) << "pose " << pose;
  if (!a.HasHit()) return;
  EXPECT_EQ(a.Distance(), b.Distance()) << "pose " << pose;
  EXPECT_EQ(a.Point(), b.Point()) << "pose " << pose;
  EXPECT_EQ(a.Normal(), b.Normal()) << "pose " << pose;
}

TEST_F(QueryFilterTest, AProbeFromInsideItsOwnBodyAnswersTheSameWithTheBodyLeftOutOverManySeededPoses) {
  // Uneven ground: tiles at a few heights, so probes hit, graze and miss.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Tiles 1.9 wide stand 2 apart, leaving gaps of 0.1 to graze or fall through. The top varies
  // with the cell: x = 0, z = 0 gives 21 % 4 = 1 and a height of 0.3.
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z)
      Ground(0.3f * static_cast<float>((x * 7 + z * 3 + 21) % 4), Vec3(1.9f, 1.0f, 1.9f), Vec3(2.0f * x, 0.0f, 2.0f * z));

  std::vector<Fighter> fighters;
  for (int i = 0; i < 200; ++i) {
    // Upright, leaning and fallen over; some standing inside each other, some
    // on a tile's edge or sunk into it, some in the air.
    Vec3 at(unit(rng) * 12.0f - 6.0f, unit(rng) * 1.6f - 0.4f, unit(rng) * 12.0f - 6.0f);
    // Every third pose may pitch up to 180 degrees, the others up to 30, so both near-upright and
    // overturned capsules occur.
    Vec3 euler(unit(rng) * (i % 3 == 0 ? 180.0f : 30.0f), unit(rng) * 360.0f, unit(rng) * 20.0f);
    fighters.push_back(MakeFighter(at, Rotation::Euler(euler.x, euler.y, euler.z)));
  }
  world.Step();

  int hits = 0, misses = 0, otherBodies = 0;
  for (size_t i = 0; i < fighters.size(); ++i) {
    const Fighter& f = fighters[i];
    const Transform& t = f.capsule->GetTransform();
    // Read after the step, so the probe starts from the pose the physics world now holds. It goes
    // straight down in world space even when the fighter is lying over.
    const Vec3 origin = t.TransformPoint(f.capsule->Center());
    // With the sizes from MakeFighter this is a sphere of radius 0.35 * 0.6 = 0.21 swept over 1.2
    // * 0.6 = 0.72.
    const float radius = f.capsule->Radius() * 0.6f, distance = f.capsule->Height() * 0.6f;
    RaycastHit plain, filtered;
    physics->SphereCast(origin, radius, Vec3(0.0f, -1.0f, 0.0f), plain, distance, QueryFilter{});
    physics->SphereCast(origin, radius, Vec3(0.0f, -1.0f, 0.0f), filtered, distance,
                        QueryFilter{PhysicsLayers::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, f.body});
    ExpectSameHit(plain, filtered, static_cast<int>(i));
    // The unfiltered probe may not see its own body either: it starts overlapping both solid
    // parts, as the feet centre is 0.3 away and the radii add up to 0.51. The trigger is on the
    // Ignore Raycast layer, which the default mask skips.
    if (plain.HasHit() && plain.GetRigidbody() == f.body) ADD_FAILURE() << "pose " << i << " reported its own body";
    hits += plain.HasHit();
    misses += !plain.HasHit();
    otherBodies += plain.HasHit() && plain.GetRigidbody() != nullptr;

    // The batch takes the same filter per command.
    SpherecastCommand command(origin, radius, Vec3(0.0f, -1.0f, 0.0f), distance);
    // The command's other settings stay at their defaults, which must therefore mean the same as a
    // default QueryFilter.
    command.ignoreBody = f.body;
    RaycastHit batched;
    physics->SphereCastBatch(std::span<const SpherecastCommand>(&command, 1), std::span<RaycastHit>(&batched, 1));
    ExpectSameHit(plain, batched, static_cast<int>(i));
  }
  // The poses must cover every outcome for the comparison to mean anything:
  // ground, another fighter, nothing.
  EXPECT_GT(hits - otherBodies, 5);
  EXPECT_GT(otherBodies, 0);
  EXPECT_GT(misses, 5);
}

TEST_F(QueryFilterTest, ALeftOutBodyIsPassedThroughWithItsTriggersByEveryQuery) {
  Ground(0.0f);
  // The trigger goes on layer 0 here, so the default mask sees it and the filter has to remove it.
  Fighter f = MakeFighter(Vec3(0.0f, 0.0f, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 0);
  world.Step();
  const QueryFilter leaveOut{PhysicsLayers::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, f.body};
  const Vec3 above(0.0f, 5.0f, 0.0f), down(0.0f, -1.0f, 0.0f);

  // Beside the capsule, only the wider trigger is in the way.
  const Vec3 besideAbove(0.45f, 5.0f, 0.0f);
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(besideAbove, down, hit, PhysicsWorld::kInfinity, QueryFilter{}));
  EXPECT_TRUE(hit.GetCollider()->IsTrigger()) << "without the filter the body's trigger is met first";
  ASSERT_TRUE(physics->Raycast(besideAbove, down, hit, PhysicsWorld::kInfinity, leaveOut));
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
  EXPECT_NEAR(hit.Distance(), 5.0f, 1e-3f);

  ASSERT_TRUE(physics->SphereCast(above, 0.2f, down, hit, PhysicsWorld::kInfinity, leaveOut));
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
  // The sphere stops with its centre one radius above the ground: 5 - 0.2 = 4.8.
  EXPECT_NEAR(hit.Distance(), 4.8f, 1e-2f);
  ASSERT_TRUE(physics->SphereCast(above, 0.2f, down, hit, PhysicsWorld::kInfinity, QueryFilter{}));
  // Searching upwards from the collider accepts a hit on the solid parts or on the trigger's child
  // object.
  EXPECT_EQ(hit.GetCollider()->GetComponentInParent<Rigidbody>(), f.body) << "unfiltered, the body is in the way";

  std::vector<RaycastHit> hits;
  // Capsule, feet, trigger and ground all lie under this ray. With the body left out, just the
  // ground may remain.
  EXPECT_GE(physics->RaycastAll(above, down, hits, PhysicsWorld::kInfinity, QueryFilter{}), 3);
  ASSERT_EQ(physics->RaycastAll(above, down, hits, PhysicsWorld::kInfinity, leaveOut), 1);
  EXPECT_EQ(hits[0].GetRigidbody(), nullptr);

  // Another body is not left out by this one's filter.
  Fighter other = MakeFighter(Vec3(3.0f, 0.0f, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 0);
  world.Step();
  ASSERT_TRUE(physics->Raycast(Vec3(3.0f, 5.0f, 0.0f), down, hit, PhysicsWorld::kInfinity,
                               QueryFilter{PhysicsLayers::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, f.body}));
  EXPECT_EQ(hit.GetRigidbody(), other.body);
}

TEST_F(QueryFilterTest, ARayStartsInsideABodyOnlyWhenItStartsInsideEveryColliderTheFilterAccepts) {
  // Solid parts on layer 0, the pick-up trigger (radius 0.55 round y 0.6) on layer 3.
  Fighter f = MakeFighter(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 3);
  GameObject& crate = world.Spawn("Crate");
  crate.GetTransform().SetPosition(Vec3(5.0f, 0.5f, 0.0f));
  crate.AddComponent<BoxCollider>().SetSize(Vec3(1.0f));
  Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
  world.Step();
  // Mask bits for the two layers used in this test, so that a case can accept the solid parts, the
  // trigger or both.
  constexpr uint32_t kParts = 1u << 0, kTrigger = 1u << 3;
  constexpr auto kIgnore = QueryTriggerInteraction::Ignore, kCollide = QueryTriggerInteraction::Collide;
  struct Case {
    const char* what;
    const Rigidbody* body;
    Vec3 origin;
    QueryFilter filter;
    bool inside;
  };
  // The answer is true only if the origin is inside all accepted colliders, not just one: at y =
  // 1.0 the capsule contains it but the feet, ending at 0.6, do not. A filter that accepts none of
  // the body's colliders gives true even from y = 5, as there is nothing left to be outside of. A
  // point exactly on the surface counts as outside.
  const Case cases[] = {
      {"inside the capsule and the feet", f.body, Vec3(0.0f, 0.5f, 0.0f), {kParts, kIgnore}, true},
      {"inside the capsule above the feet", f.body, Vec3(0.0f, 1.0f, 0.0f), {kParts, kIgnore}, false},
      {"inside every part and the trigger", f.body, Vec3(0.0f, 0.5f, 0.0f), {kParts | kTrigger, kCollide}, true},
      {"inside the trigger only", f.body, Vec3(0.45f, 0.6f, 0.0f), {kParts | kTrigger, kCollide}, false},
      {"outside the trigger, triggers ignored", f.body, Vec3(0.0f, 0.25f, 0.0f), {kParts | kTrigger, kIgnore}, true},
      {"outside the trigger, triggers reported", f.body, Vec3(0.0f, 1.18f, 0.1f), {kTrigger, kCollide}, false},
      {"on no layer of the mask", f.body, Vec3(0.0f, 5.0f, 0.0f), {kTrigger, kIgnore}, true},
      {"above the body", f.body, Vec3(0.0f, 5.0f, 0.0f), {kParts, kIgnore}, false},
      {"on the capsule's skin", f.body, Vec3(0.35f, 0.6f, 0.0f), {kParts, kIgnore}, false},
      {"inside a box body", &crateBody, Vec3(5.3f, 0.2f, 0.4f), {kParts, kIgnore}, true},
      {"beside a box body", &crateBody, Vec3(5.6f, 0.5f, 0.0f), {kParts, kIgnore}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(physics->RayStartsInsideBody(*c.body, c.origin, c.filter), c.inside) << c.what;
}

TEST_F(QueryFilterTest, LeavingOutABodyARayStartsInsideChangesNoHitOverManySeededRays) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Ground(0.0f);
  std::vector<Fighter> fighters;
  for (int i = 0; i < 60; ++i) {
    Vec3 at(unit(rng) * 6.0f - 3.0f, unit(rng) * 0.3f, unit(rng) * 6.0f - 3.0f);
    Vec3 euler(unit(rng) * (i % 4 == 0 ? 90.0f : 10.0f), unit(rng) * 360.0f, 0.0f);
    // Layer 0 again, so the rays that collide with triggers can meet the fighters' own and each
    // other's.
    fighters.push_back(MakeFighter(at, Rotation::Euler(euler.x, euler.y, euler.z), 0));
  }
  world.Step();

  int inside = 0, othersHit = 0, ownHitFromOutside = 0;
  std::vector<RaycastHit> plain, filtered;
  for (int i = 0; i < 3000; ++i) {
    const Fighter& f = fighters[static_cast<size_t>(i) % fighters.size()];
    const Transform& t = f.body->GetTransform();
    // Round the attack probe's start (half a metre up): inside, on the skin, outside.
    const Vec3 origin = t.TransformPoint(Vec3(unit(rng) * 0.8f - 0.4f, unit(rng) * 1.4f - 0.1f, unit(rng) * 0.8f - 0.4f));
    const float yaw = unit(rng) * 6.2831853f;
    const Vec3 direction(std::cos(yaw), unit(rng) * 0.4f - 0.2f, std::sin(yaw));
    // Trigger handling alternates with the ray. The fighter count of 60 is even, so a given
    // fighter keeps one mode: fighter 0 collides with triggers, fighter 1 ignores them.
    const QueryFilter filter{PhysicsLayers::DefaultRaycastLayers, i % 2 ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::Collide};
    physics->RaycastAll(origin, direction, plain, 1.0f, filter);
    // A hit belongs to the fighter if it names its rigidbody or if its collider sits on a child
    // object, as the pick-up trigger does.
    const bool ownInPlain = std::any_of(plain.begin(), plain.end(), [&](const RaycastHit& h) { return h.GetRigidbody() == f.body || (h.GetCollider() && h.GetCollider()->GetTransform().IsChildOf(t)); });
    // From outside some accepted collider, leaving the body out may change the answer, so these
    // rays are only counted and not compared.
    if (!physics->RayStartsInsideBody(*f.body, origin, filter)) {
      ownHitFromOutside += ownInPlain;
      continue;
    }
    ++inside;
    QueryFilter leaveOut = filter;
    leaveOut.ignoreBody = f.body;
    physics->RaycastAll(origin, direction, filtered, 1.0f, leaveOut);
    EXPECT_FALSE(ownInPlain) << "ray " << i;
    // Stops the test on a mismatch, because the loop below indexes both lists by the same k.
    ASSERT_EQ(plain.size(), filtered.size()) << "ray " << i;
    for (size_t k = 0; k < plain.size(); ++k) {
      EXPECT_EQ(plain[k].GetCollider(), filtered[k].GetCollider()) << "ray " << i;
      EXPECT_EQ(plain[k].Distance(), filtered[k].Distance()) << "ray " << i;
    }
    othersHit += !plain.empty();
  }
  // Each outcome must occur for the comparison to mean anything.
  EXPECT_GT(inside, 300);
  EXPECT_GT(othersHit, 30);
  EXPECT_GT(ownHitFromOutside, 30) << "a start outside the body does see it: the check matters";
}

}  // namespace
}  // namespace physics_tests
