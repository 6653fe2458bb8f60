// The closed-form sphere cast against Bullet's own sweep: over many seeded casts
// on a small arena of every kind of thing a probe meets (box tiles with seams
// between tiles of one height, turned and tilted tiles, hex tiles, fighters'
// bodies with their triggers, loose items, a moving platform, trigger volumes),
// both report a hit or not alike and name the same collider; where the closed
// form decides, its touch lies within a few millimetres of Bullet's.
#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/math/MathUtils.h"
#include "engine/physics/HexPrismCollider.h"

namespace physics_tests {
namespace {

class ClosedFormSphereCastTest : public PhysicsTest {
 protected:
  struct Fighter {
    Rigidbody* body;
    CapsuleCollider* capsule;
  };

  ClosedFormSphereCastTest() {
    // Box tiles 2 m apart with 5 cm seams; neighbours often share a height, so
    // a sphere over a seam meets two tiles at once.
    for (int x = -3; x <= 1; ++x)
      for (int z = -3; z <= 3; ++z) {
        const float top = 0.25f * static_cast<float>(((x + 3) / 2 + (z + 3) / 3) % 2);
        BoxCollider& tile = Ground(top, Vec3(1.95f, 1.0f, 1.95f), Vec3(2.0f * x, 0.0f, 2.0f * z));
        if ((x + z) % 5 == 0) tile.GetTransform().SetRotation(Rotation::Euler(0.0f, 30.0f, 0.0f));
        if (x == 1 && z == 3) tile.GetTransform().SetRotation(Rotation::Euler(20.0f, 0.0f, 0.0f));  // a ramp
      }
    // Hex tiles: corner radius 1, top at y = 0.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) {
        GameObject& hex = world.Spawn("Hex");
        hex.GetTransform().SetPosition(Vec3(4.0f + 1.5f * i, -0.25f, -3.0f + 1.74f * j + (i % 2) * 0.87f));
        hex.GetTransform().SetLocalScale(Vec3(2.0f, 0.5f, 2.0f));
        hex.AddComponent<HexPrismCollider>();
      }
    // A static pillar and ball, and two trigger volumes.
    GameObject& pillar = world.Spawn("Pillar");
    pillar.GetTransform().SetPosition(Vec3(-1.0f, 1.0f, 1.0f));
    pillar.AddComponent<CapsuleCollider>().SetCenter(Vec3(0.0f));
    GameObject& ball = world.Spawn("Ball");
    ball.GetTransform().SetPosition(Vec3(1.0f, 0.6f, -1.0f));
    ball.AddComponent<SphereCollider>().SetRadius(0.4f);
    for (int i = 0; i < 2; ++i) {
      GameObject& zone = world.Spawn("Zone");
      zone.GetTransform().SetPosition(Vec3(-4.0f + 6.0f * i, 0.5f, 4.0f));
      auto& box = zone.AddComponent<BoxCollider>();
      box.SetSize(Vec3(2.5f, 1.0f, 2.5f));
      box.SetIsTrigger(true);
    }
    // The moving platform: a kinematic body.
    GameObject& platform = world.Spawn("Platform");
    platform.GetTransform().SetPosition(Vec3(0.0f, 0.6f, 4.5f));
    platform.AddComponent<BoxCollider>().SetSize(Vec3(3.0f, 0.4f, 1.5f));
    _platform = &platform.AddComponent<Rigidbody>();
    _platform->SetIsKinematic(true);
    // Loose items: small boxes and balls lying about.
    for (int i = 0; i < 6; ++i) {
      GameObject& item = world.Spawn("Item");
      item.GetTransform().SetPositionAndRotation(Vec3(-5.0f + 1.7f * i, 0.9f, -1.5f + 0.5f * (i % 3)),
                                                 Rotation::Euler(10.0f * i, 25.0f * i, 0.0f));
      if (i % 2)
        item.AddComponent<SphereCollider>().SetRadius(0.2f);
      else
        item.AddComponent<BoxCollider>().SetSize(Vec3(0.4f, 0.3f, 0.5f));
      item.AddComponent<Rigidbody>();
    }
    // Fighters: a capsule and a sphere part, and a pick-up trigger on a child.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 24; ++i) {
      const Vec3 at(unit(rng) * 14.0f - 7.0f, unit(rng) * 0.6f + 0.3f, unit(rng) * 12.0f - 6.0f);
      const Vec3 lean(unit(rng) * (i % 4 == 0 ? 90.0f : 15.0f), unit(rng) * 360.0f, 0.0f);
      const auto f = FighterBody(at, Rotation::Euler(lean));
      _fighters.push_back({f.body, f.capsule});
    }
  }

  Rigidbody* _platform = nullptr;
  std::vector<Fighter> _fighters;
};

TEST_F(ClosedFormSphereCastTest, EverySeededCastHitsTheSameColliderAsBulletsSweep) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const QueryTriggerInteraction triggerModes[] = {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Collide,
                                                  QueryTriggerInteraction::Ignore};
  const uint32_t masks[] = {PhysicsLayers::DefaultRaycastLayers, static_cast<uint32_t>(-5), PhysicsLayers::AllLayers};
  int hits = 0, onFighters = 0, onTriggers = 0, onPlatform = 0, onHex = 0, compared = 0;
  float largestGap = 0.0f;
  const PhysicsStats before = physics->Stats();

  for (int round = 0; round < 6; ++round) {
    // The platform moves and turns between rounds; the bodies fall and settle.
    _platform->GetTransform().SetPositionAndRotation(Vec3(-3.0f + 1.3f * round, 0.5f + 0.1f * round, 4.5f),
                                                     Rotation::Euler(0.0f, 17.0f * round, 3.0f * round));
    world.Step(3);
    std::vector<SpherecastCommand> commands;
    for (int i = 0; i < 500; ++i) {
      SpherecastCommand c;
      if (i % 3 == 0) {
        // The ground probe of a fighter, from its capsule's centre, its own body left out.
        const Fighter& f = _fighters[static_cast<size_t>(i / 3) % _fighters.size()];
        c = SpherecastCommand(f.capsule->GetTransform().TransformPoint(f.capsule->Center()), f.capsule->Radius() * 0.6f,
                              Vec3(0.0f, -1.0f, 0.0f), f.capsule->Height() * 0.6f, static_cast<uint32_t>(-5));
        c.ignoreBody = f.body;
      } else {
        Vec3 at(unit(rng) * 16.0f - 7.0f, unit(rng) * 2.5f + 0.1f, unit(rng) * 14.0f - 7.0f);
        // Many casts straddle a seam between two box tiles, some to the last millimetre.
        if (i % 3 == 1 && at.x < 2.0f) at.x = 2.0f * std::round((at.x - 1.0f) / 2.0f) + 1.0f + (unit(rng) - 0.5f) * 0.02f;
        if (i % 6 == 1) at.z = 2.0f * std::round((at.z - 1.0f) / 2.0f) + 1.0f + (unit(rng) - 0.5f) * 0.004f;
        if (i % 9 == 4) at.x = 2.9875f + (unit(rng) - 0.5f) * 0.01f;  // between the last box tile and the hex tiles
        // Mostly downward, some tilted far, a few sideways or upwards.
        Vec3 dir(unit(rng) - 0.5f, -1.0f, unit(rng) - 0.5f);
        if (i % 7 == 0) dir = Vec3(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f);
        c = SpherecastCommand(at, 0.05f + unit(rng) * 0.55f, dir * (0.5f + unit(rng)), 0.2f + unit(rng) * 2.8f,
                              masks[static_cast<size_t>(i) % 3]);
        c.triggers = triggerModes[static_cast<size_t>(i / 3) % 3];
      }
      commands.push_back(c);
    }
    std::vector<RaycastHit> bullet(commands.size()), closed(commands.size());
    ASSERT_EQ(physics->SphereCastBatch(commands, bullet), QueryStatus::Complete);
    ASSERT_EQ(physics->SphereCastBatchClosedForm(commands, closed), QueryStatus::Complete);

    for (size_t i = 0; i < commands.size(); ++i) {
      ASSERT_EQ(closed[i].GetCollider(), bullet[i].GetCollider()) << "round " << round << ", cast " << i;
      ++compared;
      if (!bullet[i].HasHit()) continue;
      ++hits;
      const Collider* c = bullet[i].GetCollider();
      onFighters += bullet[i].GetRigidbody() != nullptr && c->Name() == "Fighter";
      onTriggers += c->IsTrigger();
      onPlatform += c->Name() == "Platform";
      onHex += c->Name() == "Hex";
      // The closed form's touch is exact; Bullet's sweep stops up to ~1 mm short
      // along the normal, more along a glancing cast.
      const float gap = std::abs(closed[i].Distance() - bullet[i].Distance());
      largestGap = std::max(largestGap, gap);
      EXPECT_LT(gap, 0.01f) << "round " << round << ", cast " << i;
      const float square = std::abs(glm::dot(closed[i].Normal(), glm::normalize(commands[i].direction)));
      EXPECT_LT(gap * square, 0.0015f) << "round " << round << ", cast " << i;
      // Bullet's point on a flat side is only as good as where its GJK stopped (a
      // few cm off on a hex tile's side triangles); the normals agree closely.
      EXPECT_LT(glm::length(closed[i].Point() - bullet[i].Point()), 0.05f) << "round " << round << ", cast " << i;
      EXPECT_GT(glm::dot(closed[i].Normal(), bullet[i].Normal()), 0.99f) << "round " << round << ", cast " << i;
    }
  }
  const PhysicsStats after = physics->Stats();
  const uint64_t inClosedForm = after.sweepsInClosedForm - before.sweepsInClosedForm;
  const uint64_t byBullet = after.sweepsByBullet - before.sweepsByBullet;
  std::printf("closed form decided %llu of %d casts; largest distance gap %.2f mm\n",
              static_cast<unsigned long long>(inClosedForm), compared, largestGap * 1000.0f);
  // The casts must reach every kind of thing and both ways of deciding.
  EXPECT_GT(hits, compared / 3);
  EXPECT_GT(onFighters, 20);
  EXPECT_GT(onTriggers, 20);
  EXPECT_GT(onPlatform, 5);
  EXPECT_GT(onHex, 20);
  EXPECT_GT(inClosedForm, static_cast<uint64_t>(compared) / 2);
  EXPECT_GT(byBullet, 20u);
}

}  // namespace
}  // namespace physics_tests
