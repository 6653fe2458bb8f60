/*
 * Checks how local poses combine into world poses through a hierarchy. The simpler tests compare
 * against hand-worked figures within a tolerance. Others compare bit patterns, because a shortcut
 * or a combined setter has to give exactly what the longer route gives, down to the sign of a
 * zero. Several read a world value, change an ancestor and read again, so that a stale kept result
 * would show.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/math/MathUtils.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
namespace Rotation = engine::Rotation;
using testing_support::TestWorld;

namespace {
// The tolerance applies to each component separately, not to the distance between the points.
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

  // Scale turns (0,0,1) into (0,0,2), the 90 degree turn about Y takes that to (2,0,0), and the
  // parent's position makes it (3,0,0).
  ExpectNear(child.GetTransform().Position(), {3, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
  // The same steps undone in reverse: subtract 1 to get (2,0,0), turn back to (0,0,2), halve to
  // (0,0,1).
  ExpectNear(parent.GetTransform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
  // A vector takes rotation and scale, hence length 2; the direction above takes rotation only and
  // keeps length 1. Neither takes the parent's position.
  ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  TestWorld world;
  GameObject& parent = world.Spawn("P");
  parent.GetTransform().SetPosition({5, 0, 0});
  parent.GetTransform().SetRotation(Rotation::Euler(0, 45, 0));
  GameObject& g = world.Spawn("G");
  g.GetTransform().SetPosition({1, 2, 3});

  // By default the world pose is kept, so the local pose is recomputed to cancel the parent's
  // offset and 45 degree turn.
  g.SetParent(&parent);
  ExpectNear(g.GetTransform().Position(), {1, 2, 3});
  EXPECT_LT(Rotation::Angle(g.GetTransform().Rotation(), engine::QuatIdentity), 1e-3f);

  GameObject& h = world.Spawn("H");
  h.GetTransform().SetPosition({1, 0, 0});
  // With false the local numbers stay and the world pose changes instead.
  h.SetParent(&parent, false);
  ExpectNear(h.GetTransform().LocalPosition(), {1, 0, 0});
}

TEST(Transform, AnObjectCannotBecomeItsOwnDescendant) {
  TestWorld world;
  GameObject& a = world.Spawn("A");
  GameObject& b = GameObject::Create("B", &a);
  // B is already below A, so accepting this would close a loop in the hierarchy. The call logs one
  // error and A stays a root.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error), 1u);
}

TEST(Transform, EveryChangeBumpsTheVersion) {
  TestWorld world;
  engine::Transform& t = world.Spawn().GetTransform();
  uint32_t v = t.Version();
  t.SetPosition({1, 1, 1});
  // Only growth is checked, not a step of exactly one, so a setter may raise the version by more.
  EXPECT_GT(t.Version(), v);
  v = t.Version();
  t.Rotate({0, 10, 0});
  EXPECT_GT(t.Version(), v);
}

TEST(Transform, SettingPositionAndRotationTogetherGivesTheSamePoseAsOneByOne) {
  TestWorld world;
  GameObject& parent = world.Spawn("P");
  // The offset, the tilt and the uneven scale make the conversion from world to local do real
  // arithmetic, so a different order of operations would show up in the last bits.
  parent.GetTransform().SetLocalPosition({1.5f, -2, 0.25f});
  parent.GetTransform().SetLocalRotation(Rotation::Euler(20, 75, -10));
  parent.GetTransform().SetLocalScale({2, 0.5f, 1});
  engine::Transform& together = GameObject::Create("A", &parent).GetTransform();
  engine::Transform& apart = GameObject::Create("B", &parent).GetTransform();
  engine::Transform& loose = world.Spawn("L").GetTransform();
  engine::Transform& looseApart = world.Spawn("M").GetTransform();
  const Vec3 p{0.3f, 1.7f, -4};
  const engine::Quat q = Rotation::Euler(-33, 140, 5) * 1.001f;  // not quite unit: the write normalises

  // Compares raw bytes, so even +0 and -0 count as different, which operator== on floats would let
  // pass.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const uint32_t before = together.Version();
  together.SetPositionAndRotation(p, q);
  apart.SetPosition(p);
  apart.SetRotation(q);
  // The pair without a parent covers the case in which world and local pose are the same thing.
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
  // Reading the position here makes the child work out its world pose before the parent moves, so
  // a result kept too long would be caught below.
  const Vec3 seen = child.Position();
  together.SetLocalPositionAndRotation({4, 0, 0}, q);
  apart.SetLocalPosition({4, 0, 0});
  apart.SetLocalRotation(q);
  EXPECT_TRUE(same(together.LocalRotation(), apart.LocalRotation()));
  EXPECT_FALSE(same(child.Position(), seen));
  // apart now has the same pose as the child's parent, so transforming the child's local position
  // by it gives the expected world position independently.
  EXPECT_TRUE(same(child.Position(), apart.TransformPoint({0, 0, 1})));
}

// Objects at the identity under a parent take the parent's matrix without the
// product; the bits must be the product's all the same, signs of zero included.
TEST(Transform, AnObjectAtTheIdentityHasBitForBitTheMatrixTheProductWithItsParentGives) {
  struct Case {
    const char* name;
    Vec3 position;
    engine::Quat rotation;
    Vec3 scale;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In a product with the identity each entry is a sum such as x*1 + a*0 + b*0 + c*0. A -0
  // survives only if every term is -0, and one +0 term makes it +0. An infinite entry times zero
  // gives NaN, which then spreads along its row. Copying the parent's matrix unchanged would miss
  // both effects.
  const Case cases[] = {
      {"turned and moved", {1.5f, -2, 0.25f}, Rotation::Euler(20, 75, -10), {1, 1, 1}},
      {"half turns leave signed zeros", {-0.0f, 0, -3}, engine::Quat(0, 0, 1, 0), {1, 1, 1}},
      {"rows all negative or -0", {-1, -1, -1}, engine::QuatIdentity, {-0.0f, -1, -1}},
      {"negative zero scale", {2, -0.0f, 0}, Rotation::Euler(0, 180, 0), {-0.0f, 0, -2}},
      {"mirrored and squashed", {0, 4, -0.5f}, Rotation::Euler(90, 0, 0), {-1, 0.001f, 3}},
      {"subnormal entries", {0, 0, 0}, engine::QuatIdentity, {1e-40f, 1, 1}},
      {"infinite entries", {inf, 0, 0}, engine::QuatIdentity, {1, 1, 1}},
      {"NaN entries", {0, nan, 0}, Rotation::Euler(0, 30, 0), {1, 1, 1}},
  };
  // Matrices are indexed column first. Comparing bit patterns also lets NaN entries match, which a
  // float comparison never would.
  auto bits = [](const engine::Mat4& m, int c, int r) { return std::bit_cast<uint32_t>(m[c][r]); };
  int negativeZeros = 0, zerosMadePositive = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    engine::Transform& parent = world.Spawn("P").GetTransform();
    parent.SetLocalPosition(c.position);
    parent.SetLocalRotation(c.rotation);
    parent.SetLocalScale(c.scale);
    engine::Transform& child = GameObject::Create("C", &parent.GetGameObject()).GetTransform();
    engine::Transform& grandchild = GameObject::Create("G", &child.GetGameObject()).GetTransform();
    const engine::Mat4 identity(1.0f), local = child.LocalMatrix();
    // If the child were not exactly at the identity, the case under test would not be reached.
    EXPECT_EQ(std::memcmp(&local, &identity, sizeof local), 0) << "identity pose";

    const engine::Mat4 p = parent.LocalToWorldMatrix();
    // The reference result is multiplied out in full here, from the parent's world matrix and the
    // child's local one.
    const engine::Mat4 expected = p * child.LocalMatrix();
    const engine::Mat4 seen = child.LocalToWorldMatrix();
    const engine::Mat4 below = grandchild.LocalToWorldMatrix();
    // Built on the expected matrix rather than the seen one, so an error in the child cannot hide
    // an error in the grandchild.
    const engine::Mat4 expectedBelow = expected * grandchild.LocalMatrix();
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(bits(seen, col, row), bits(expected, col, row)) << "column " << col << " row " << row;
        EXPECT_EQ(bits(below, col, row), bits(expectedBelow, col, row)) << "column " << col << " row " << row;
        const bool minusZero = bits(expected, col, row) == 0x80000000u;
        negativeZeros += minusZero;
        // Counts entries that are -0 in the parent but not in the product, the ones a plain copy
        // would get wrong.
        zerosMadePositive += bits(p, col, row) == 0x80000000u && !minusZero;
      }
    // And once the parent moves, the kept matrix below follows.
    parent.SetLocalPosition({7, 8, 9});
    // The child's matrix was read above, so this catches a kept copy that is not refreshed when
    // the parent moves.
    const engine::Mat4 moved = parent.LocalToWorldMatrix() * child.LocalMatrix();
    const engine::Mat4 followed = child.LocalToWorldMatrix();
    EXPECT_EQ(std::memcmp(&followed, &moved, sizeof moved), 0);
  }
  // The table reaches both outcomes for a zero: one that stays -0, one that turns +0.
  EXPECT_GT(negativeZeros, 0);
  EXPECT_GT(zerosMadePositive, 0);
}

TEST(Transform, TheParentIsFollowedThroughReparentingDetachingAndNewScenes) {
  TestWorld world;
  GameObject& a = world.Spawn("A");
  GameObject& b = world.Spawn("B");
  GameObject& c = GameObject::Create("C", &a);
  EXPECT_EQ(c.GetTransform().Parent(), &a.GetTransform());
  c.SetParent(&b);
  EXPECT_EQ(c.GetTransform().Parent(), &b.GetTransform());
  b.GetTransform().SetLocalPosition({0, 5, 0});
  // Exact equality is fine here: c was reparented while everything stood at the origin, so its
  // local position is zero and the parent simply adds (0,5,0).
  EXPECT_EQ(c.GetTransform().Position(), Vec3(0, 5, 0));
  c.SetParent(nullptr);
  EXPECT_EQ(c.GetTransform().Parent(), nullptr);
  // Detaching keeps the world position, so what came from b is now c's own local position.
  EXPECT_EQ(c.GetTransform().Position(), Vec3(0, 5, 0));
  EXPECT_EQ(a.GetTransform().Parent(), nullptr);
}

// The same for the world rotation of an object with no turn of its own: every
// pattern of signed zeros in the parent's rotation comes out as the product's.
TEST(Transform, AnObjectWithoutATurnOfItsOwnHasBitForBitTheRotationTheProductWithItsParentGives) {
  TestWorld world;
  engine::Transform& parent = world.Spawn("P").GetTransform();
  engine::Transform& child = GameObject::Create("C", &parent.GetGameObject()).GetTransform();
  engine::Transform& grandchild = GameObject::Create("G", &child.GetGameObject()).GetTransform();
  child.SetLocalPosition({0, 1, 0});  // a move of its own does not matter to the rotation
  // Four values in four places give 256 combinations. Both zeros are listed because only their
  // sign bit tells them apart.
  const float values[] = {-0.0f, 0.0f, 0.6f, -0.8f};
  auto bits = [](const engine::Quat& q) {
    return std::array<uint32_t, 4>{std::bit_cast<uint32_t>(q.w), std::bit_cast<uint32_t>(q.x),
                                   std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z)};
  };
  int negativeZeros = 0, zerosMadePositive = 0;
  for (float w : values)
    for (float x : values)
      for (float y : values)
        for (float z : values) {
          // -0.0f == 0.0f is true, so this skips all 16 sign patterns of the zero quaternion,
          // which has no direction and cannot be normalised.
          if (w == 0.0f && x == 0.0f && y == 0.0f && z == 0.0f) continue;
          parent.SetLocalRotation(engine::Quat(w, x, y, z));
          // Read back rather than reused, because many of the combinations are not unit length and
          // the setter normalises them.
          const engine::Quat p = parent.Rotation();
          const engine::Quat expected = p * child.LocalRotation();
          SCOPED_TRACE(testing::Message() << "parent " << p.w << " " << p.x << " " << p.y << " " << p.z);
          EXPECT_EQ(bits(child.Rotation()), bits(expected));
          EXPECT_EQ(bits(grandchild.Rotation()), bits(expected * grandchild.LocalRotation()));
          for (int i = 0; i < 4; ++i) {
            negativeZeros += bits(expected)[i] == 0x80000000u;
            // Stricter than the matrix test: the entry must go from -0 to exactly +0.
            zerosMadePositive += bits(p)[i] == 0x80000000u && bits(expected)[i] == 0u;
          }
        }
  EXPECT_GT(negativeZeros, 0);
  // Both counters must be above zero, or the loops would have passed without meeting the cases
  // they are for.
  EXPECT_GT(zerosMadePositive, 0);
}
