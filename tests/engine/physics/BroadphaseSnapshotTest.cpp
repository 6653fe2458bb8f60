// The queries' copy of Bullet's broadphase trees against Bullet's own ray walk:
// through seeded rounds of proxies made, moved a little, teleported, destroyed
// and settled into the fixed set by broadphase passes, the copy hands on the same
// leaves in the same order as btDbvtBroadphase::rayTest, for rays and for swept
// boxes, and it copies the trees only when they changed.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <random>
#include <vector>

#include "engine/physics/detail/BroadphaseSnapshot.h"
#include "engine/physics/detail/QueryCallbacks.h"

namespace physics_tests {
namespace {

using engine::detail::BroadphaseSnapshot;

struct Collect final : btBroadphaseRayCallback {
  std::vector<const btBroadphaseProxy*> met;
  bool process(const btBroadphaseProxy* proxy) override {
    met.push_back(proxy);
    return true;
  }
};

class BroadphaseSnapshotTest : public ::testing::Test {
 protected:
  BroadphaseSnapshotTest() : dispatcher(&config), rng(7) {}
  ~BroadphaseSnapshotTest() override {
    for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  }

  btVector3 Point(float spread) {
    std::uniform_real_distribution<float> d(-spread, spread);
    return btVector3(d(rng), d(rng) * 0.2f, d(rng));
  }
  void Add() {
    const btVector3 at = Point(10.0f), half = Point(1.0f).absolute() + btVector3(0.1f, 0.1f, 0.1f);
    proxies.push_back(broadphase.createProxy(at - half, at + half, 0, nullptr, 1, -1, &dispatcher));
  }
  void Move(btBroadphaseProxy* p, float by) {
    const btVector3 shift = Point(by);
    broadphase.setAabb(p, p->m_aabbMin + shift, p->m_aabbMax + shift, &dispatcher);
  }

  /// Every seeded ray and swept box meets the same leaves, in the same order, in
  /// the copy as in Bullet's walk.
  void ExpectSameWalks() {
    snapshot.Refresh(broadphase);
    for (int i = 0; i < 60; ++i) {
      const btVector3 from = Point(12.0f);
      btVector3 to = i % 3 == 0 ? from + Point(1.0f) : Point(12.0f);
      if (i % 4 == 1) to.setY(from.y());  // level, as the bots' rays are: no step along y at all
      if (i % 8 == 5) to.setX(from.x());
      const btVector3 box = i % 2 ? btVector3(0.3f, 0.3f, 0.3f) : btVector3(0, 0, 0);
      Collect bullet, copy;
      engine::detail::AimBroadphaseRay(bullet, from, to);
      engine::detail::AimBroadphaseRay(copy, from, to);
      broadphase.rayTest(from, to, bullet, -box, box);
      snapshot.RayTest(from, copy, -box, box, [&copy](const btBroadphaseProxy* p) { copy.process(p); });
      ASSERT_EQ(copy.met, bullet.met) << "ray " << i;
    }
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  BroadphaseSnapshot snapshot;
  std::vector<btBroadphaseProxy*> proxies;
  std::mt19937 rng;
};

TEST_F(BroadphaseSnapshotTest, TheCopyWalksAsBulletDoesThroughEveryKindOfChange) {
  for (int i = 0; i < 80; ++i) Add();
  ExpectSameWalks();
  for (int round = 0; round < 30; ++round) {
    for (size_t i = 0; i < proxies.size(); i += 3) Move(proxies[i], 0.05f);  // within the fattened volume
    Move(proxies[static_cast<size_t>(round) % proxies.size()], 8.0f);        // teleported
    if (round % 4 == 0) {
      broadphase.destroyProxy(proxies.back(), &dispatcher);
      proxies.pop_back();
    }
    if (round % 5 == 0) Add();
    ExpectSameWalks();
    // A broadphase pass: proxies that stood still move to the fixed set, and both
    // trees are partly rebuilt.
    broadphase.calculateOverlappingPairs(&dispatcher);
    ExpectSameWalks();
  }
  EXPECT_GT(broadphase.m_sets[1].m_leaves, 0);  // the fixed set was walked too
  // A proxy woken from the fixed set goes back into the dynamic one.
  Move(proxies.front(), 0.01f);
  ExpectSameWalks();
}

TEST_F(BroadphaseSnapshotTest, TheTreesAreCopiedOnlyWhenTheyMayHaveChanged) {
  for (int i = 0; i < 20; ++i) Add();
  snapshot.Refresh(broadphase);
  const uint64_t copies = snapshot.Copies();
  snapshot.Refresh(broadphase);
  EXPECT_EQ(snapshot.Copies(), copies);
  Move(proxies[3], 0.01f);
  snapshot.Refresh(broadphase);
  EXPECT_EQ(snapshot.Copies(), copies + 1);
  broadphase.calculateOverlappingPairs(&dispatcher);
  snapshot.Refresh(broadphase);
  EXPECT_EQ(snapshot.Copies(), copies + 2);
}

TEST_F(BroadphaseSnapshotTest, AnEmptyBroadphaseMeetsNothing) {
  snapshot.Refresh(broadphase);
  Collect copy;
  engine::detail::AimBroadphaseRay(copy, btVector3(0, 0, 0), btVector3(1, 0, 0));
  snapshot.RayTest(btVector3(0, 0, 0), copy, btVector3(0, 0, 0), btVector3(0, 0, 0),
                   [&copy](const btBroadphaseProxy* p) { copy.process(p); });
  EXPECT_TRUE(copy.met.empty());
}

}  // namespace
}  // namespace physics_tests
