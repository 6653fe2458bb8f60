// The closed-form ray against Bullet's own ray test: over many seeded short rays
// in a crowd (fighters' bodies of a capsule and a head with pick-up triggers,
// crates lying turned, hex tiles, a moving platform), the two hand the stop
// callback the same colliders and give the same answer, also for rays that
// graze a surface by less than Bullet's tolerance and rays that start inside.
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/math/MathUtils.h"
#include "engine/physics/HexPrismCollider.h"

namespace physics_tests {
namespace {

class ClosedFormRayTest : public PhysicsTest {
 protected:
  ClosedFormRayTest() {
    Ground(0.0f, Vec3(30.0f, 1.0f, 30.0f));
    for (int i = 0; i < 5; ++i) {
      GameObject& hex = world.Spawn("Hex");
      hex.GetTransform().SetPosition(Vec3(-6.0f + 1.5f * i, 0.25f, 5.0f + (i % 2) * 0.87f));
      hex.GetTransform().SetLocalScale(Vec3(2.0f, 0.5f, 2.0f));
      hex.AddComponent<HexPrismCollider>();
    }
    for (int i = 0; i < 8; ++i) {
      GameObject& crate = world.Spawn("Crate");
      crate.GetTransform().SetPositionAndRotation(Vec3(-5.0f + 1.4f * i, 0.6f, -4.0f + 0.7f * (i % 3)),
                                                  Rotation::Euler(0.0f, 23.0f * i, i % 2 ? 0.0f : 8.0f));
      crate.AddComponent<BoxCollider>().SetSize(Vec3(0.8f, 0.8f, 0.6f));
      if (i % 2) crate.AddComponent<Rigidbody>();
    }
    GameObject& platform = world.Spawn("Platform");
    platform.GetTransform().SetPosition(Vec3(0.0f, 0.4f, 6.5f));
    platform.AddComponent<BoxCollider>().SetSize(Vec3(3.0f, 0.4f, 1.5f));
    _platform = &platform.AddComponent<Rigidbody>();
    _platform->SetIsKinematic(true);
    // A crowd: fighters a little apart, some leaning or knocked over.
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 20; ++i) {
      const Vec3 at(unit(rng) * 8.0f - 4.0f, 0.05f, unit(rng) * 6.0f - 3.0f);
      const auto f = FighterBody(at, Rotation::Euler(unit(rng) * (i % 5 == 0 ? 90.0f : 10.0f), unit(rng) * 360.0f, 0.0f));
      _fighters.push_back(f.body);
      _heads.push_back(f.head);
    }
  }

  struct Collected {
    std::vector<const Collider*> met;
    bool answer = false;
  };

  // Every collider handed to stop (which never stops), sorted, and the answer of a
  // stop that takes the first thing met that is not on the fighter `own`.
  template <typename Cast>
  Collected Run(Cast cast, const Rigidbody* own) {
    Collected c;
    struct All {
      std::vector<const Collider*>* met;
      bool Take(const RaycastHit& hit) {
        met->push_back(hit.GetCollider());
        return false;
      }
    } all{&c.met};
    cast(Delegate<bool(const RaycastHit&)>::Bind<&All::Take>(&all));
    std::sort(c.met.begin(), c.met.end());
    struct NotOwn {
      const Rigidbody* own;
      bool Take(const RaycastHit& hit) { return hit.GetRigidbody() != own; }
    } notOwn{own};
    c.answer = cast(Delegate<bool(const RaycastHit&)>::Bind<&NotOwn::Take>(&notOwn));
    return c;
  }

  struct SeededRay {
    const Rigidbody* own;
    Vec3 origin, dir;
    float length = 1.0f;
    QueryFilter filter;
  };

  // Ray i of a seeded series: a bot's attack ray from inside its body (the body
  // left out), a ray grazing another fighter's head by a hair (inside or outside
  // Bullet's tolerance), or any short ray through the crowd.
  SeededRay MakeRay(int i, std::mt19937& rng) const {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const QueryTriggerInteraction triggerModes[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide};
    const uint32_t masks[] = {PhysicsLayers::DefaultRaycastLayers, PhysicsLayers::AllLayers};
    SeededRay r{_fighters[static_cast<size_t>(i) % _fighters.size()], Vec3(0.0f), Vec3(0.0f), 1.0f,
                QueryFilter{masks[static_cast<size_t>(i) % 2], triggerModes[static_cast<size_t>(i / 2) % 2]}};
    if (i % 3 == 0) {
      const Transform& t = r.own->GetTransform();
      r.origin = t.Position() + Vec3(0.0f, 0.5f, 0.0f);
      r.dir = t.Forward();
      r.filter.ignoreBody = r.own;
    } else if (i % 3 == 1) {
      const SphereCollider& head = *_heads[static_cast<size_t>(i / 3 + 1) % _heads.size()];
      const Vec3 centre = head.GetTransform().TransformPoint(head.Center());
      const float offsets[] = {-0.02f, -1e-3f, -1e-4f, 0.0f, 1e-4f, 1e-3f, 5e-3f, 0.0105f, 0.02f};
      const float gap = head.Radius() + offsets[static_cast<size_t>(i / 3) % 9];
      r.dir = glm::normalize(Vec3(unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f));
      const Vec3 side = glm::normalize(glm::cross(r.dir, Vec3(0.0f, 1.0f, 0.0f)));
      r.origin = centre + side * gap - r.dir * (0.2f + unit(rng));
      r.length = 1.5f;
    } else {
      r.origin = Vec3(unit(rng) * 12.0f - 6.0f, unit(rng) * 2.0f, unit(rng) * 12.0f - 5.0f);
      r.dir = Vec3(unit(rng) - 0.5f, (unit(rng) - 0.5f) * 0.6f, unit(rng) - 0.5f);
      r.length = 0.3f + unit(rng) * 2.0f;
    }
    return r;
  }

  Rigidbody* _platform = nullptr;
  std::vector<Rigidbody*> _fighters;
  std::vector<SphereCollider*> _heads;
};

TEST_F(ClosedFormRayTest, EverySeededRayMeetsTheSameCollidersAsBulletsRay) {
  std::mt19937 rng(99);
  int compared = 0, met = 0, answeredYes = 0;
  const PhysicsStats before = physics->Stats();

  for (int round = 0; round < 5; ++round) {
    _platform->GetTransform().SetPositionAndRotation(Vec3(-2.0f + 1.1f * round, 0.4f + 0.1f * round, 5.5f),
                                                     Rotation::Euler(0.0f, 19.0f * round, 2.0f * round));
    world.Step(5);  // the crowd settles and topples a little between rounds
    for (int i = 0; i < 600; ++i) {
      const SeededRay ray = MakeRay(i, rng);
      const Rigidbody* own = ray.own;
      const Vec3 origin = ray.origin, dir = ray.dir;
      const float length = ray.length;
      const QueryFilter filter = ray.filter;
      const Collected bullet = Run(
          [&](const auto& stop) { return physics->RaycastUntil(origin, dir, length, filter, stop); }, own);
      const Collected closed = Run(
          [&](const auto& stop) { return physics->RaycastUntilClosedForm(origin, dir, length, filter, stop); }, own);
      ASSERT_EQ(closed.met, bullet.met) << "round " << round << ", ray " << i;
      ASSERT_EQ(closed.answer, bullet.answer) << "round " << round << ", ray " << i;
      ++compared;
      met += !bullet.met.empty();
      answeredYes += bullet.answer;
    }
  }
  const PhysicsStats after = physics->Stats();
  const uint64_t inClosedForm = after.raysInClosedForm - before.raysInClosedForm;
  const uint64_t byBullet = after.raysByBullet - before.raysByBullet;
  const uint64_t objectsByBullet = after.rayObjectsByBullet - before.rayObjectsByBullet;
  std::printf("closed form decided %llu of %d rays (each cast twice), Bullet %llu; objects left to Bullet %llu\n",
              static_cast<unsigned long long>(inClosedForm), compared, static_cast<unsigned long long>(byBullet),
              static_cast<unsigned long long>(objectsByBullet));
  // Each ray ran twice (all colliders, then the first not own); both ways of
  // deciding a part (closed form, Bullet's own test of its object) must have
  // been taken often, and the rays must meet things.
  EXPECT_GT(met, compared / 4);
  EXPECT_GT(answeredYes, compared / 5);
  EXPECT_GT(inClosedForm, static_cast<uint64_t>(compared));
  EXPECT_GT(objectsByBullet, static_cast<uint64_t>(compared) / 10);
}

TEST_F(ClosedFormRayTest, AStopThatJudgesTheBodyMeetsTheSameBodiesAndAnswersAsBulletsRay) {
  // One collider surely met stands for its body; the others may go untested. The
  // bodies (a static collider stands for itself) and the answer stay Bullet's.
  const auto bodies = [](const std::vector<const Collider*>& met) {
    std::vector<const void*> out;
    for (const Collider* c : met)
      out.push_back(c->AttachedRigidbody() ? static_cast<const void*>(c->AttachedRigidbody()) : c);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  std::mt19937 rng(41);
  const PhysicsStats before = physics->Stats();
  int fewer = 0;
  for (int round = 0; round < 3; ++round) {
    world.Step(7);
    for (int i = 0; i < 600; ++i) {
      const SeededRay r = MakeRay(i, rng);
      const Collected bullet = Run(
          [&](const auto& stop) { return physics->RaycastUntil(r.origin, r.dir, r.length, r.filter, stop); }, r.own);
      const Collected closed = Run(
          [&](const auto& stop) {
            return physics->RaycastUntilClosedForm(r.origin, r.dir, r.length, r.filter, stop,
                                                   PhysicsWorld::StopJudges::TheBody);
          },
          r.own);
      ASSERT_EQ(bodies(closed.met), bodies(bullet.met)) << "round " << round << ", ray " << i;
      ASSERT_EQ(closed.answer, bullet.answer) << "round " << round << ", ray " << i;
      fewer += closed.met.size() < bullet.met.size();
    }
  }
  // Bodies met by more than one part were met through fewer colliders, and no
  // ray was left to Bullet whole.
  EXPECT_GT(fewer, 100);
  EXPECT_EQ(physics->Stats().raysByBullet, before.raysByBullet);
}

TEST_F(ClosedFormRayTest, ARayFromInsideABodyThatIsNotLeftOutNeverReportsIt) {
  // Bullet's ray never reports the convex part it starts in; neither does the closed form.
  const Rigidbody* own = _fighters[3];
  const Vec3 origin = own->GetTransform().TransformPoint(Vec3(0.0f, 1.0f, 0.0f));
  const QueryFilter filter{PhysicsLayers::AllLayers, QueryTriggerInteraction::Ignore};
  const Collected bullet =
      Run([&](const auto& stop) { return physics->RaycastUntil(origin, Vec3(1.0f, 0.0f, 0.0f), 0.2f, filter, stop); }, own);
  const Collected closed = Run(
      [&](const auto& stop) { return physics->RaycastUntilClosedForm(origin, Vec3(1.0f, 0.0f, 0.0f), 0.2f, filter, stop); },
      own);
  EXPECT_EQ(closed.met, bullet.met);
  EXPECT_EQ(closed.answer, bullet.answer);
  for (const Collider* c : closed.met) EXPECT_NE(c->AttachedRigidbody(), own);
}

}  // namespace
}  // namespace physics_tests

namespace physics_tests {
namespace {

TEST_F(ClosedFormRayTest, RaysPastTheEndOfALongBarGetBulletsAnswerWhateverItIs) {
  // Bullet's ray can report a long box from well past its edge; the closed form
  // must leave such rays to it rather than answer by the geometry.
  GameObject& bar = world.Spawn("Bar");
  bar.GetTransform().SetPositionAndRotation(Vec3(0.0f, 0.45f, 12.0f), Rotation::Euler(0.0f, 37.0f, 0.0f));
  bar.AddComponent<BoxCollider>().SetSize(Vec3(6.0f, 0.5f, 0.5f));
  world.Step(1);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const QueryFilter filter{PhysicsLayers::AllLayers, QueryTriggerInteraction::Ignore};
  for (int i = 0; i < 400; ++i) {
    const float end = i % 2 ? 3.0f : -3.0f;
    const Vec3 local(end + (unit(rng) - 0.5f) * 0.8f, 0.05f, 0.3f + unit(rng) * 0.4f);
    const Vec3 origin = bar.GetTransform().TransformPoint(local);
    const Vec3 dir = bar.GetTransform().TransformDirection(Vec3(unit(rng) - 0.5f, 0.0f, -0.4f - unit(rng)));
    const Collected bullet =
        Run([&](const auto& stop) { return physics->RaycastUntil(origin, dir, 1.0f, filter, stop); }, nullptr);
    const Collected closed =
        Run([&](const auto& stop) { return physics->RaycastUntilClosedForm(origin, dir, 1.0f, filter, stop); }, nullptr);
    ASSERT_EQ(closed.met, bullet.met) << "ray " << i;
    ASSERT_EQ(closed.answer, bullet.answer) << "ray " << i;
  }
}

}  // namespace
}  // namespace physics_tests
