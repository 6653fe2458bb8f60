/*
 * Fixes the conventions the math helpers follow: angles in degrees, z forward, y up, and the order
 * in which Euler angles apply. Further tests cover inputs at the limits, such as zero vectors and
 * factors outside 0 to 1. The last two compare results bit for bit, because Euler and Yaw must
 * agree exactly with the longer calculations they stand in for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/MathUtils.h"

using engine::Quat;
using engine::Vec3;
namespace Rotation = engine::Rotation;
namespace Vec = engine::Vec;
namespace Mathf = engine::Mathf;

namespace {
// Compares each component with a tolerance, since the sine and cosine of a quarter turn do not
// come out as exact zeros in float.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathConventions, APositiveQuarterTurnAboutYTakesForwardToRight) {
  ExpectNear(Rotation::Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(Rotation::Euler(0, 90, 0) * Vec3(1, 0, 0), {0, 0, -1});
  // Positive x tips forward down; positive z rolls up towards left.
  ExpectNear(Rotation::Euler(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(Rotation::Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
}

// In a product of rotations the rightmost acts first: 50 degrees about z, then 30 about x, then 40
// about y. Reading the angles back wraps them into one positive turn, so -10 becomes 350 and 370
// becomes 10.
TEST(MathConventions, EulerAnglesApplyZThenXThenY) {
  Quat combined = Rotation::Euler(30, 40, 50);
  Quat stepwise = Rotation::AngleAxis(40, {0, 1, 0}) * Rotation::AngleAxis(30, {1, 0, 0}) * Rotation::AngleAxis(50, {0, 0, 1});
  EXPECT_LT(Rotation::Angle(combined, stepwise), 1e-3f);
  ExpectNear(Rotation::ToEuler(combined), {30, 40, 50}, 1e-3f);
  ExpectNear(Rotation::ToEuler(Rotation::Euler(-10, 370, 0)), {350, 10, 0}, 1e-3f);
}

TEST(MathConventions, LookRotationFacesTheGivenDirection) {
  Quat q = Rotation::LookRotation({1, 0, 1});
  ExpectNear(q * Vec3(0, 0, 1), Vec::Normalized({1, 0, 1}));
  ExpectNear(q * Vec3(0, 1, 0), {0, 1, 0});
  EXPECT_NEAR(Rotation::ToEuler(q).y, 45.0f, 1e-3f);
  // A zero direction has nothing to face and gives the identity. Straight up, checked next, is
  // parallel to the usual up vector, so that vector cannot settle the roll, yet forward must still
  // end up on the target.
  EXPECT_LT(Rotation::Angle(Rotation::LookRotation({0, 0, 0}), engine::QuatIdentity), 1e-4f);
  ExpectNear(Rotation::LookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
}

TEST(MathInterpolation, FactorsAreClampedAndNlerpStaysUnit) {
  Quat a = Rotation::Euler(0, 0, 0), b = Rotation::Euler(0, 90, 0);
  EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, b, 2.0f)), 90.0f, 1e-3f);
  // A plain blend of two different unit quaternions is shorter than 1, so Lerp has to normalize
  // its result.
  EXPECT_NEAR(glm::length(Rotation::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);
  EXPECT_NEAR(Rotation::Angle(a, Rotation::Lerp(a, b, -1.0f)), 0.0f, 1e-3f);
  ExpectNear(Vec::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
}

TEST(MathHelpers, MoveTowardsAndAnglesBehaveAtTheirLimits) {
  ExpectNear(Vec::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  // The target is nearer than the step of 3, so the move stops there instead of overshooting.
  ExpectNear(Vec::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 0, 2), 3);
  EXPECT_NEAR(Vec::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
  EXPECT_EQ(Vec::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_NEAR(Vec::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  // Takes the short way through 0: 20 degrees, not -340.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
  ExpectNear(Vec::Normalized({0, 0, 0}), {0, 0, 0});
  EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(engine::QuatIdentity, Rotation::Euler(0, 90, 0), 30), engine::QuatIdentity),
              30.0f, 1e-3f);
}

namespace {
// Stricter than ==, which treats 0.0 and -0.0 as equal and would hide a changed sign.
bool SameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Angles that take every path: signed zeros, tiny and huge values, whole and odd turns.
const float kAngles[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 0.5f, -37.25f, 90.0f, 180.0f, -270.0f, 359.99f, 720.0f, 1e7f};
}  // namespace

TEST(MathRotation, EulerMatchesTheThreeAxisTurnsBitForBit) {
  for (float x : kAngles)
    for (float y : kAngles)
      for (float z : {0.0f, -0.0f, 12.5f, -200.0f}) {
        // The plain product of three turns is the reference. With 12 values for x, 12 for y and 4
        // for z, Euler has to match it in 576 combinations.
        const Quat general = Rotation::AngleAxis(y, engine::Vector3::Up) * Rotation::AngleAxis(x, engine::Vector3::Right) *
                             Rotation::AngleAxis(z, engine::Vector3::Forward);
        EXPECT_TRUE(SameBits(Rotation::Euler(x, y, z), general)) << x << " " << y << " " << z;
      }
}

TEST(MathRotation, YawIsTheYOfTheFullEulerAnglesBitForBit) {
  // Both the sine and the cosine of 45 degrees, the half angle of a quarter turn, so the
  // quaternions made from it point straight up and down. The last one in the list is not of unit
  // length, and Yaw must match there too.
  const float k = std::sqrt(0.5f);
  // Gimbal-locked rotations (straight up and down) included.
  std::vector<Quat> rotations = {engine::QuatIdentity, Quat(k, k, 0, 0), Quat(k, -k, 0, 0), Quat(0.0f, 0.0f, 1.0f, 0.0f),
                                 Quat(1.0f, 0.0f, -0.0f, 0.0f), Quat(2.0f, 0.3f, -0.1f, 0.7f)};
  for (float x : kAngles)
    for (float y : kAngles) rotations.push_back(Rotation::Euler(x, y, x * 0.5f - y));
  for (const Quat& q : rotations) {
    const float yaw = Rotation::Yaw(q), full = Rotation::ToEuler(q).y;
    EXPECT_EQ(std::memcmp(&yaw, &full, sizeof yaw), 0) << yaw << " vs " << full;
  }
}
