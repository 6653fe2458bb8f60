#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/MathUtils.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
namespace Rotation = engine::Rotation;
using testing_support::TestWorld;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, ChildPoseComposesWithTheParentsPositionRotationAndScale) {
  TestWorld world;
  GameObject& parent = world.Spawn("P");
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetLocalRotation(Rotation::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("C", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});

  ExpectNear(child.GetTransform().Position(), {3, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
  ExpectNear(parent.GetTransform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  TestWorld world;
  GameObject& parent = world.Spawn("P");
  parent.GetTransform().SetPosition({5, 0, 0});
  parent.GetTransform().SetRotation(Rotation::Euler(0, 45, 0));
  GameObject& g = world.Spawn("G");
  g.GetTransform().SetPosition({1, 2, 3});

  g.SetParent(&parent);
  ExpectNear(g.GetTransform().Position(), {1, 2, 3});
  EXPECT_LT(Rotation::Angle(g.GetTransform().Rotation(), engine::QuatIdentity), 1e-3f);

  GameObject& h = world.Spawn("H");
  h.GetTransform().SetPosition({1, 0, 0});
  h.SetParent(&parent, false);
  ExpectNear(h.GetTransform().LocalPosition(), {1, 0, 0});
}

TEST(Transform, AnObjectCannotBecomeItsOwnDescendant) {
  TestWorld world;
  GameObject& a = world.Spawn("A");
  GameObject& b = GameObject::Create("B", &a);
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error), 1u);
}

TEST(Transform, EveryChangeBumpsTheVersion) {
  TestWorld world;
  engine::Transform& t = world.Spawn().GetTransform();
  uint32_t v = t.Version();
  t.SetPosition({1, 1, 1});
  EXPECT_GT(t.Version(), v);
  v = t.Version();
  t.Rotate({0, 10, 0});
  EXPECT_GT(t.Version(), v);
}

TEST(Transform, SettingPositionAndRotationTogetherGivesTheSamePoseAsOneByOne) {
  TestWorld world;
  GameObject& parent = world.Spawn("P");
  parent.GetTransform().SetLocalPosition({1.5f, -2, 0.25f});
  parent.GetTransform().SetLocalRotation(Rotation::Euler(20, 75, -10));
  parent.GetTransform().SetLocalScale({2, 0.5f, 1});
  engine::Transform& together = GameObject::Create("A", &parent).GetTransform();
  engine::Transform& apart = GameObject::Create("B", &parent).GetTransform();
  engine::Transform& loose = world.Spawn("L").GetTransform();
  engine::Transform& looseApart = world.Spawn("M").GetTransform();
  const Vec3 p{0.3f, 1.7f, -4};
  const engine::Quat q = Rotation::Euler(-33, 140, 5) * 1.001f;  // not quite unit: the write normalises

  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const uint32_t before = together.Version();
  together.SetPositionAndRotation(p, q);
  apart.SetPosition(p);
  apart.SetRotation(q);
  loose.SetPositionAndRotation(p, q);
  looseApart.SetPosition(p);
  looseApart.SetRotation(q);
  EXPECT_GT(together.Version(), before);
  EXPECT_TRUE(same(together.LocalPosition(), apart.LocalPosition()));
  EXPECT_TRUE(same(together.LocalRotation(), apart.LocalRotation()));
  EXPECT_TRUE(same(loose.LocalPosition(), looseApart.LocalPosition()));
  EXPECT_TRUE(same(loose.LocalRotation(), looseApart.LocalRotation()));

  // Locally, too; and the kept world pose below follows the write.
  engine::Transform& child = GameObject::Create("C", &together.GetGameObject()).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  const Vec3 seen = child.Position();
  together.SetLocalPositionAndRotation({4, 0, 0}, q);
  apart.SetLocalPosition({4, 0, 0});
  apart.SetLocalRotation(q);
  EXPECT_TRUE(same(together.LocalRotation(), apart.LocalRotation()));
  EXPECT_FALSE(same(child.Position(), seen));
  EXPECT_TRUE(same(child.Position(), apart.TransformPoint({0, 0, 1})));
}
